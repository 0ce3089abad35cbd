{
  "uid": "100030",
  "farm_name": "Holly Lane",
  "level": 22
}
