#!/bin/bash
# The virtual machine's init (kernel option init=/opt/vmrun.sh). Mounts what Xvfb and Wine need
# and the host's shared folder, starts a virtual display and a persistent wineserver, runs
# /share/job.sh as root, reports "job rc=N" on the serial console and powers off. There is no
# service manager: the VM exists to run one job.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/root
# Helpers of the host's scripts, copied into the image (scripts/x86-vm).
# shellcheck disable=SC2034 # read by say.sh
say_name=vm
source /opt/vora/say.sh
source /opt/vora/wait-until.sh
uptime_s() { cut -d' ' -f1 /proc/uptime; }

power_off() {
  sync
  umount /share 2>/dev/null
  mount -o remount,ro / 2>/dev/null
  echo o >/proc/sysrq-trigger
  # init must not return (the kernel would panic); the power-off takes a moment.
  sleep 60
}

# The initramfs hands over /proc, /sys, /dev and /run already mounted.
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mountpoint -q /run || mount -t tmpfs -o mode=755 run /run
mkdir -p /dev/pts /dev/shm
mount -t devpts -o gid=5,mode=620 devpts /dev/pts
mount -t tmpfs -o mode=1777 shm /dev/shm
mount -t tmpfs -o mode=1777 tmp /tmp
# What the init says goes to the serial console, which the host shows and keeps (console.log).
exec 2>/dev/ttyS0

# No network (-nic none), but programs that talk to 127.0.0.1 need the loopback interface.
ip link set lo up
modprobe 9pnet_virtio && modprobe 9p
mkdir -p /share
if ! mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 share /share; then
  say "cannot mount the shared folder"
  power_off
fi

# The same environment as the host's Wine processes (a copy of scripts/lib/wine-env.sh), and the
# prefix that the image's first boot made.
export WINEPREFIX=/opt/prefix
source /opt/vora/wine-env.sh

Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp -dpi 96 >/tmp/xvfb.log 2>&1 &
export DISPLAY=:99
wait_until --quiet 10 "Xvfb's display :99" test -e /tmp/.X11-unix/X99 ||
  say "Xvfb did not start: $(tail -n 3 /tmp/xvfb.log)"
# Persistent, so that each Wine program of the job does not wait for a new one. (The first boot,
# before the prefix exists, lets wineboot start its own.)
[ -f "$WINEPREFIX/.vora-ready" ] && "$WINESERVER" -p

say "job starts at $(uptime_s) s"
cd /share || power_off
bash /share/job.sh >/share/job.log 2>&1 </dev/null
rc=$?
say "job ends at $(uptime_s) s"
echo "job rc=$rc" >/dev/ttyS0
"$WINESERVER" -k 2>/dev/null
power_off
