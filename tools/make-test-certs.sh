#!/usr/bin/env bash
# Makes throwaway certificates for the mail tests in DIR, new on every run:
#   ca.pem                      the CA the tests trust
#   server.pem / server.key     for 127.0.0.1 and localhost, signed by ca.pem
#   othername.pem / .key        for mail.example.gr only, signed by ca.pem
#   stranger.pem / .key         for 127.0.0.1 and localhost, signed by another CA
set -euo pipefail
dir=${1:?usage: make-test-certs.sh DIR}
mkdir -p "$dir"
cd "$dir"

ca() { # name
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Skaki test CA $1" \
        -keyout "$1.key" -out "$1.pem" 2>/dev/null
}
leaf() { # name ca subjectAltName
    openssl req -newkey rsa:2048 -nodes -subj "/CN=$1" -keyout "$1.key" -out "$1.csr" 2>/dev/null
    printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$3" \
        >"$1.ext"
    openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days 2 \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
    rm -f "$1.csr" "$1.ext"
}

ca ca
ca otherca
leaf server ca "IP:127.0.0.1,DNS:localhost"
leaf othername ca "DNS:mail.example.gr"
leaf stranger otherca "IP:127.0.0.1,DNS:localhost"
