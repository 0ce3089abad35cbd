{
  "uid": "100015",
  "farm_name": "Heather Heights",
  "level": 3
}
