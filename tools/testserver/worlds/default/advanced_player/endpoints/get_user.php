{
  "uid": "100020",
  "farm_name": "Harbour Hill",
  "level": 21
}
