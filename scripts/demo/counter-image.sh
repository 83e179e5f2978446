# Sourced by scripts/run and bench/panel-figures: the counters' storage of the demo panel, a plain file standing in
# for the RAM-type MTD device: "Engine" 30 s before its next whole hour (1234 h 59 min 30 s, 41 starts), "Service"
# 10 s before its limit of one hour, the rest zero. The image is built as escape text and written once, so no NUL
# byte passes through the shell.
write_counter_image() {
  local image
  le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) \
      $((($1 >> 24) & 255))
  }
  record() { printf '%s%s%s%s%s' "$(le32 "$1")" "$(le32 0)" "$(le32 0)" "$(le32 "$2")" '\x00\x00\x00\x00'; }
  image='Veldantik-GmbH#\x00\x01\x00\x05\x00\x00\x00\x00\x00'
  image+=$(record 4445970 41)$(record 3590 0)
  for _ in 1 2 3 4 5 6; do image+=$(record 0 0); done
  printf '%b' "$image" > "$1"
}
