#!/bin/sh
# Makes the window test build's keys once, in its build folder: the update signing pair, a
# certificate authority with a loopback server certificate, and the test backend's data-folder
# secret. Prints the backend's public key.
set -eu
out=$1
web=$2
mkdir -p "$out/imza" "$out/tls"
if [ ! -f "$out/imza/minisign.pub" ]; then
  minisign -G -W -p "$out/imza/minisign.pub" -s "$out/imza/minisign.key" >/dev/null
fi
if [ ! -f "$out/tls/sunucu.pem" ]; then
  cd "$out/tls"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650 \
    -subj "/CN=Mizanet deneme yetkilisi" -keyout ca.key -out ca.pem 2>/dev/null
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=127.0.0.1" \
    -keyout sunucu.key -out sunucu.csr 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1\n' > san.ext
  openssl x509 -req -in sunucu.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 \
    -extfile san.ext -out sunucu.pem 2>/dev/null
  cd - >/dev/null
fi
MIZANET_DATA="$out/veri-sablonu" node "$web/shell/araclar/yerel-ortam.mjs" --olustur --yalniz-anahtar
