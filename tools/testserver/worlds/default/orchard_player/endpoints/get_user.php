{
  "uid": "100072",
  "farm_name": "Orchard Rise",
  "level": 3
}
