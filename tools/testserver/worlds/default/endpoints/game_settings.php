{
  "check_file": "success",
  "settings": {
    "socket_host": "${WS_URL}",
    "socket_active": true,
    "maintenance": false,
    "check_bundle_content": true,
    "release_version": 205,
    "connection_retry_times": 2,
    "connection_retry_interval": 1.0,
    "pause_limit": 3600,
    "show_bank_offer_icon_level": 6,
    "shop_window_scroll_drag_treshold": 80,
    "min_interval_after_animal_change_culling": 0.1,
    "camera": {"ui_drag_treshold": 0.3},
    "comeback_reward": {"show": false, "bonus": [{"name": "coins", "count": 100}]}
  },
  "bundles": {"version": "1", "url": "${BASE_URL}/file_assets/test/platforms/Android/1"},
  "new_request_manager": {
    "response_max_wait_time": 10,
    "default_max_sent_request_count": 5,
    "repeat_request_send_interval": 2,
    "no_internet": {"ip_list": ["${PROBE_ADDRESS}"], "ping_count_success": 1, "ping_timeout": 1.5}
  },
  "timezone_groups": [{"id": 1, "minuteOffset": [{"min": -720, "max": 840}]}],
  "loader_scale_config": {"data_loading": 10, "asset_bundle_loading": 60, "data_parsing": 1, "map_init": 18, "window_init": 8, "last_steps": 3},
  "loader_scale_config_adventure": {"map_init": 0.85},
  "quit_params": {"type": "default", "no_quit_devices": []},
  "balloon_seller_event": {"level": 5},
  "postman_event": {"level": 2},
  "sizes": [{"name_id": "storage_silo", "size": [3, 3]}, {"name_id": "storage_barn", "size": [3, 3]}, {"name_id": "field", "size": [2, 2]}],
  "bundle_load_params": {},
  "icons_instead_of_atlas_params": {},
  "char_sizes": {},
  "atlas_list": []
}
