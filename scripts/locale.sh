# Sourced by the scripts: the build and packaging tools name files such as "Задачи", which they
# can do only under a UTF-8 locale. C.UTF-8 is always present on Debian, whatever the caller
# set (or did not set), so the scripts never depend on the caller's locale.
export LC_ALL=C.UTF-8
unset LANGUAGE
