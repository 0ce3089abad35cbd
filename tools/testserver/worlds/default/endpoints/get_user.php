{"uid":"100001","farm_name":"Willow Creek","level":3}
