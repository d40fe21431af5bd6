# Shell helpers shared by the scripts in this folder. Source it.

# Installs, from Debian's packages, those of the named packages that are
# missing (as root, or through sudo).
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
}

# host_archive LABEL: the address of the Debian archive whose releases carry
# that label ("Debian" for the main archive, "Debian-Security"), as this
# host's apt sources name it (read from apt's own view of them, whichever
# format the sources are written in). Prints nothing if none does.
host_archive() {
  apt-cache policy 2>/dev/null | awk -v label="$1" '
    /^ *-?[0-9]+ [a-z+]+:/ { address = $2; next }
    /^ +release / && address != "" {
      if ($0 ~ /o=Debian,/ && $0 ~ ("l=" label ",")) {
        sub(/\/$/, "", address)
        print address
        exit
      }
    }'
}

# check NAME COMMAND...: runs one check, prints ok/FAILED and counts it.
check_passed=0
check_failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok: $name"
    check_passed=$((check_passed + 1))
  else
    echo "FAILED: $name"
    check_failed=$((check_failed + 1))
  fi
}

# check_summary LABEL: prints the counts; fails if any check failed.
check_summary() {
  echo "$1: $check_passed passed, $check_failed failed"
  [ "$check_failed" -eq 0 ]
}
