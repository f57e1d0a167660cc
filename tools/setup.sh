#!/usr/bin/env bash
# Installs what the build needs on a Debian machine (run as root), and the Norwegian locale
# (nb_NO.UTF-8, decimal comma) that the tests run the program under as well as the C locale.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-liberation poppler-utils locales qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The locale is generated once; later runs find it and leave everything as it is.
if ! locale -a 2>/dev/null | grep -qix 'nb_NO\.utf-\?8'; then
  touch /etc/locale.gen
  if grep -q '^[# ]*nb_NO\.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^[# ]*nb_NO\.UTF-8 UTF-8.*/nb_NO.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'nb_NO.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen
fi
