#pragma once

// The string-table ids of InstallTolvane (installer/resources/InstallTolvane.rc):
// the Japanese texts, and the English ones IDS_ENGLISH_OFFSET above each.
#define IDI_INSTALLER 1

#define IDS_MODE_QUESTION 101
#define IDS_FILE_MISSING 102
#define IDS_FOLDER_FAILED 103
#define IDS_SPECIFY_FILE 104
#define IDS_FILE_CANCELLED 105
#define IDS_WRONG_FILE 106
#define IDS_COPY_FAILED 107
#define IDS_START_FAILED 108
#define IDS_FILE_FILTER 109

#define IDS_ENGLISH_OFFSET 100
