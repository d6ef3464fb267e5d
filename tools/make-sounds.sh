#!/usr/bin/env bash
# Speaks the move announcements in Greek into resources/sounds/: one file per
# character of a move text (A..H, 1..8, "-") and the castle, check, mate and
# stalemate words. Each file is trimmed of silence and brought to the same
# loudness (RMS), then stored as mono 16-bit 22050 Hz WAV.
# Needs espeak-ng and sox. Prints duration, peak and RMS of every file.
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# File name (without .wav) and the words spoken, as a Greek player names them.
words=(
    "A|α" "B|μπι" "C|σι" "D|ντι" "E|ε" "F|εφ" "G|τζι" "H|έιτς"
    "1|ένα" "2|δύο" "3|τρία" "4|τέσσερα" "5|πέντε" "6|έξι" "7|εφτά" "8|οχτώ"
    "-|προς"
    "Oo|μικρό ροκέ" "Ooo|μεγάλο ροκέ"
    "check|σαχ" "Mate|ματ" "Stale|πατ"
)

target_rms=0.12   # linear RMS every file is brought to
peak_limit=0.95   # no sample above this after the gain

rms_of() { sox "$1" -n stat 2>&1 | awk '/RMS[ ]+amplitude/ {print $3}'; }
peak_of() { sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }

for entry in "${words[@]}"; do
    name=${entry%%|*}
    text=${entry#*|}
    espeak-ng -v el -s 150 -w "$tmp/raw.wav" "$text"
    # Trim leading and trailing silence; keep 30 ms of air at each end.
    sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/trim.wav" \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.03 0.03
    rms=$(rms_of "$tmp/trim.wav")
    peak=$(peak_of "$tmp/trim.wav")
    # Gain towards the target RMS, capped so the peak stays below the limit.
    gain=$(awk -v r="$rms" -v p="$peak" -v t="$target_rms" -v l="$peak_limit" 'BEGIN {
        g = t / r; if (g * p > l) g = l / p; printf "%.4f", 20 * log(g) / log(10) }')
    sox "$tmp/trim.wav" -r 22050 -c 1 -b 16 "$out/$name.wav" gain "$gain"
done

printf '%-8s %8s %8s %8s\n' file seconds peak rms
for entry in "${words[@]}"; do
    f="$out/${entry%%|*}.wav"
    printf '%-8s %8s %8s %8s\n' "${entry%%|*}" "$(soxi -D "$f")" "$(peak_of "$f")" "$(rms_of "$f")"
done
