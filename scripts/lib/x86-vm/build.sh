# shellcheck shell=bash
# Sourced by scripts/x86-vm. build_image DIR MIRROR LOG DEBS makes DIR/base.img, DIR/vmlinuz and
# DIR/initrd.img (DEBS keeps the downloaded packages for the next build): a Debian 12 amd64 root folder with Wine (64-bit and its 32-bit part) and Xvfb,
# packed into an ext4 image. Nothing here runs emulated; the first boot that makes the Wine
# prefix is scripts/x86-vm's. (vm_recipe, build_step, die and remove_from_cache come from there.)

vm_suite=bookworm
# Debootstrap follows the Depends of these, not the Recommends.
vm_packages=linux-image-amd64,initramfs-tools,kmod,udev,xvfb,xauth,x11-utils,wine,wine64,libwine,fonts-wine,procps,psmisc,iproute2
vm_image_size=8G

# umount_under DIR: unmounts every mount point at or below DIR, deepest first.
umount_under() {
  local dir mp
  dir=$(readlink -f "$1")
  awk -v d="$dir" '$2 == d || index($2, d "/") == 1 {print $2}' /proc/mounts | sort -r |
    while read -r mp; do
      umount -l "$mp" || true
    done
}

build_image() {
  local dir=$1 mirror=$2 log=$3 debs=$4 root=$1/root kernels initrds

  build_step "root folder (debootstrap $vm_suite from $mirror)"
  mkdir -p "$debs"
  debootstrap --arch=amd64 --variant=minbase --include="$vm_packages" --cache-dir="$debs" \
    "$vm_suite" "$root" "$mirror" >>"$log" 2>&1

  build_step "32-bit Wine (wine32:i386, multiarch in a chroot)"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  chroot "$root" /bin/sh -ec '
    export DEBIAN_FRONTEND=noninteractive
    dpkg --add-architecture i386
    apt-get update
    apt-get install -y --no-install-recommends wine32:i386
    apt-get clean
    rm -rf /var/lib/apt/lists/*' >>"$log" 2>&1
  umount_under "$root"
  # shellcheck disable=SC2154  # set by scripts/x86-vm
  cp "$vm_recipe/vmrun.sh" "$root/opt/vmrun.sh"
  chmod 755 "$root/opt/vmrun.sh"
  # The Wine environment and prefix of the host's runs, the same files.
  mkdir -p "$root/opt/vora"
  cp "${vm_shared_files[@]}" "$root/opt/vora/"

  build_step "kernel, initrd and disk image (mke2fs -d, no loop device)"
  kernels=("$root"/boot/vmlinuz-*)
  initrds=("$root"/boot/initrd.img-*)
  if [ ${#kernels[@]} -ne 1 ] || [ ${#initrds[@]} -ne 1 ] || [ ! -f "${initrds[0]}" ]; then
    die "expected one kernel and one initrd in the root folder"
  fi
  cp "${kernels[0]}" "$dir/vmlinuz"
  cp "${initrds[0]}" "$dir/initrd.img"
  truncate -s "$vm_image_size" "$dir/base.img"
  mke2fs -q -F -t ext4 -L vora-vm -d "$root" -E root_owner=0:0 "$dir/base.img" >>"$log" 2>&1
  # The image holds everything; the folder is ~3 GB.
  remove_from_cache "$root"
}
