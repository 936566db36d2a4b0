#!/usr/bin/perl
# field_crop.pl SHOT.png FIELD.png: finds the field in a screenshot by its 500 x 400 black
# frame (the topmost, then leftmost, as tests/e2e/shot_probe does) and writes those pixels,
# the frame included, to FIELD.png. Exit status 1 and "no field" when there is none.
# The cross build has no program for the build machine, so this is ImageMagick and Perl.
use strict;
use warnings;

my ($shot, $out) = @ARGV;
die "usage: field_crop.pl SHOT.png FIELD.png\n" unless defined $out;
my ($w, $h) = split ' ', `identify -format '%w %h' '$shot'`;
die "cannot read $shot\n" unless $h;
open(my $in, '-|', 'convert', $shot, '-depth', '8', 'rgb:-') or die "convert: $!\n";
binmode $in;
local $/;
my $rgb = <$in>;
close $in or die "convert could not read $shot\n";
my $black = "\0\0\0";
my $row = 3 * $w;
sub black_at { my ($x, $y) = @_; return substr($rgb, $y * $row + 3 * $x, 3) eq $black; }

for my $y (0 .. $h - 400) {
  my $line = substr($rgb, $y * $row, $row);
  while ($line =~ /(?=(?:\0\0\0){500})/g) {
    my $at = pos($line);
    pos($line) = $at + 1;
    next if $at % 3;
    my $x = $at / 3;
    next unless substr($rgb, ($y + 399) * $row + $at, 1500) eq $black x 500;
    my $frame = 1;
    for my $j (1 .. 398) {
      if (!black_at($x, $y + $j) || !black_at($x + 499, $y + $j)) { $frame = 0; last; }
    }
    next unless $frame;
    system('convert', $shot, '-crop', "500x400+$x+$y", '+repage', $out) == 0 or die "convert failed\n";
    print "$x $y\n";
    exit 0;
  }
}
print "no field\n";
exit 1;
