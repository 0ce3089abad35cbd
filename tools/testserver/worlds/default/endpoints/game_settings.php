{
  "check_file": "success",
  "settings": {
    "socket_host": "${WS_URL}",
    "socket_active": true,
    "maintenance": false
  },
  "bundles": {"version": "1", "url": "${BASE_URL}/file_assets/test/platforms/Android/1"},
  "new_request_manager": {
    "response_max_wait_time": 10,
    "default_max_sent_request_count": 5,
    "repeat_request_send_interval": 2,
    "no_internet": {"ip_list": ["127.0.0.1"], "ping_count_success": 1, "ping_timeout": 1.5}
  },
  "timezone_groups": [{"id": 1, "minuteOffset": [{"min": -720, "max": 840}]}]
}
