{
  "uid": "100074",
  "farm_name": "Linden Row",
  "level": 23
}
