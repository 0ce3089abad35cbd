{
  "uid": "${PARAM:uid}",
  "farm_name": "",
  "level": 1
}
