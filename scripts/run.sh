#!/usr/bin/env bash
# The run command: installs what is missing, builds, makes a demo working folder on first use
# and starts Tarnwick in it. The first start imports the sample template library, shows the
# notices and loads a template.
#   scripts/run.sh                start on this machine's display
#   scripts/run.sh --xvfb         start on a virtual display (for a machine without one)
#   scripts/run.sh -- ARGS...     pass options to the program, e.g. -- --authorMode
# The demo working folder is ./demo; delete it (rm -rf demo) to start over from the import.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(( $(nproc) > 6 ? 6 : $(nproc) ))

use_xvfb=no
program_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --xvfb) use_xvfb=yes ;;
    --) shift; program_args=("$@"); break ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh run

echo "== building"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and the companions it starts (previews, the update's replacer), the installer
# and the command-line tools.
cmake --build build -j"$jobs" --target tarnwick tarnwick-setup tarnwick-previews tarnwick-replace tarnwick-batch tarnwick-sign

demo="$root/demo"
# The installer's note of the demo lives inside the demo folder, so that the user's own
# configuration folder is left alone; the program deletes it after the first import.
note="$demo/copied_from.txt"
if [ ! -f "$demo/twl.ini" ]; then
  echo "== making the demo working folder $demo"
  build/tools/tarnwick-setup --working "$demo" --medium "$root/build/medium" --note "$note"
  cat > "$demo/tarnwick.conf" <<'CONF'
; DEMO VALUES written by scripts/run.sh: a made-up web site, not the maker's.
[General]
siteName=Tarnwick demo site (example.com)
siteHost=www.example.com
makerNotice=Demo build: these labels are for trying the program out.
CONF
fi

echo "Working folder: $demo"
echo "To start over (the first-run import again), delete it: rm -rf demo"

program="$root/build/src/tarnwick"
args=("--installerNote=$note" "${program_args[@]}")
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ "$use_xvfb" = yes ]; then
    echo "No display: starting on a virtual display (xvfb-run); nothing will be seen on screen."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}"
  fi
  echo "There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot be shown." >&2
  echo "Start it on a virtual display instead:  bash scripts/run.sh --xvfb" >&2
  exit 2
fi
exec "$program" "${args[@]}"
