# Sourced by run.sh and test.sh: configures a build folder, with Ninja for a new one and the
# generator it already has for an existing one.
configure() {  # configure SOURCE BUILD [cmake options...]
  local src=$1 dir=$2
  shift 2
  if [ -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$dir" "$@" >/dev/null
  else
    cmake -S "$src" -B "$dir" -G Ninja "$@" >/dev/null
  fi
}
