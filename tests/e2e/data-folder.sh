# The host's data folder as the end-to-end scripts (through lib.sh), the
# benchmarks and the demonstrations lay it out.

# data_folder_paths FOLDER: names the data folder FOLDER ($data), its mailbox
# "Main.mb" ($box) and the plug-in's work folder in it ($workfolder), making
# nothing: start-up makes the work folder itself.
data_folder_paths() {
  data=$1
  box="$data/Main.mb"
  workfolder="$data/PlugIns/Tolvane"
}

# make_data_folder FOLDER: the data folder as the host leaves it for its
# plug-ins: the one mailbox "Main.mb", listed in Folder.lst, of the account
# user@example.test, and the plug-in's empty work folder.
make_data_folder() {
  data_folder_paths "$1"
  mkdir -p "$box" "$workfolder"
  printf 'Main.mb\r\n' >"$data/Folder.lst"
  printf '[Account]\r\nMailAddress=user@example.test\r\n' >"$box/Mailbox.ini"
}
