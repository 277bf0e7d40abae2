#!/usr/bin/env bash
# Makes sure the machine has a running print service with a PDF queue for the end-to-end
# printing test: starts cupsd when it is not running (as root) and adds the queue
# "TarnwickPDF" (cups-pdf) when it is missing. Its PDF files go to the folder named in the
# queue's own settings, /etc/cups/cups-pdf-TarnwickPDF.conf, which the test reads back.
# Without root it only reports what is missing; the test then says so itself.
set -uo pipefail

queue=${TARNWICK_CUPS_QUEUE:-TarnwickPDF}
out_dir=/var/spool/cups-pdf/tarnwick

if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "start-cups: cups or printer-driver-cups-pdf is not installed" >&2
  exit 0
fi

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! running; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "start-cups: cupsd is not running and only root can start it" >&2
    exit 0
  fi
  mkdir -p /run/cups
  cupsd
  for _ in $(seq 1 50); do running && break; sleep 0.1; done
  running || { echo "start-cups: cupsd did not start" >&2; exit 0; }
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "start-cups: the queue $queue is missing and only root can add it" >&2
    exit 0
  fi
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] || ppd=$(ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
  lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o printer-error-policy=abort-job 2>/dev/null
fi

# The queue's own settings: every job, whoever sent it, lands in one known folder.
if [ "$(id -u)" -eq 0 ]; then
  conf=/etc/cups/cups-pdf-$queue.conf
  if [ ! -f "$conf" ] || ! grep -q "^Out $out_dir\$" "$conf"; then
    mkdir -p "$out_dir"
    chmod 1777 "$out_dir"
    printf 'Out %s\nAnonDirName %s\nUserUMask 0000\nLabel 1\n' "$out_dir" "$out_dir" >"$conf"
  fi
  # cups-pdf finds the queue's own settings by the name in its device address. Pages go to
  # it as PostScript made by pdftocairo, which keeps texts as text (the Ghostscript way
  # turns them into unreadable glyphs), so that the test can read them back.
  lpadmin -p "$queue" -v "cups-pdf:/$queue" -o pdftops-renderer-default=pdftocairo 2>/dev/null || true
  cupsenable "$queue" 2>/dev/null || true
  cupsaccept "$queue" 2>/dev/null || true
fi
exit 0
