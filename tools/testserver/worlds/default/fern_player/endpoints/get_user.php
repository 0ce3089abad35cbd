{
  "uid": "100035",
  "farm_name": "Fern Cove",
  "level": 3
}
