{
  "check_file": "success",
  "settings": {
    "socket_host": "${WS_URL}",
    "socket_active": true,
    "terms_link": "${BASE_URL}/terms.html",
    "privacy_policy_link": "${BASE_URL}/privacy.html",
    "google_play_url": "${BASE_URL}/store.html",
    "maintenance": false,
    "check_bundle_content": true,
    "release_version": 205,
    "connection_retry_times": 2,
    "connection_retry_interval": 1.0,
    "wait_frame_count_between_two_windows": 2,
    "is_clear_window_queue_after_level_up": true,
    "scroll_click_sound_interval": 3.0,
    "hint": {
      "delay": 0.5,
      "ref_px_offset_y": 12
    },
    "pause_limit": 3600,
    "show_bank_offer_icon_level": 6,
    "shop_window_scroll_drag_treshold": 80,
    "min_interval_after_animal_change_culling": 0.1,
    "camera": {
      "zoom_min": 1.0,
      "zoom_max": 1.5,
      "zoom_sensitivity": 0.02,
      "sensitivity_min": 0.5,
      "sensitivity_max": 1.5,
      "drag_treshold_2": 0.3,
      "ui_drag_treshold": 0.3,
      "inertia": 0.05
    },
    "comeback_reward": {
      "show": false,
      "bonus": [
        {
          "name": "coins",
          "count": 100
        }
      ]
    },
    "visitors": {
      "start_level": 2,
      "speed": 1.5,
      "idle_time_min": 2.0,
      "idle_time_max": 6.0,
      "greet_time_min": 8.0,
      "walk_start_time_min": 4.0,
      "walk_end_time_min": 2.0,
      "walk_distance_min": 1,
      "walk_distance_max": 4,
      "walking_limit": 2,
      "greet_probability": 30,
      "pathfinding_delay": 0.5,
      "appear_delay": 20,
      "appear_y": -6,
      "disappear_y": 6,
      "appear_x_tutorial": 17,
      "area_x_min": 17,
      "area_x_max": 19,
      "appear_add_inc": 1,
      "appear_add_dec": 1,
      "appear_add_limit": 3,
      "world_position_x": 36.0,
      "world_position_y": 12.5,
      "pause_time_disappear": 60
    },
    "fence_groups": [
      [
        "fence_white",
        "fence_white_gate"
      ],
      [
        "fence_wooden",
        "fence_wooden_gate"
      ]
    ],
    "territory_id_for_railway_station": 9,
    "production_build_hour_cost": 5,
    "ben_quest_id": 100,
    "arrow_quest_ids": [
      33
    ],
    "virtual_neighbor_quest_id": 104,
    "release_update_reward": false,
    "release_update_reward_amount": 25,
    "neighbour": {
      "energy_max": 5,
      "delay": 3600,
      "drop_xp": 1,
      "drop_item_count": 1,
      "virtual_neighbor_lvl": 4
    },
    "islandTraders": {
      "speed": 1.2,
      "idle_time_min": 2.0,
      "idle_time_max": 5.0,
      "walk_start_time_min": 3.0,
      "walk_end_time_min": 2.0,
      "walk_distance_min": 1,
      "walk_distance_max": 4,
      "area_x_min": 0,
      "area_x_max": 8,
      "area_y_min": 0,
      "area_y_max": 12
    },
    "market_stand_tutorial_task_id": "9001",
    "ruby_approve_from_start": true,
    "bank_popular_number": 2,
    "bank_best_number": 4,
    "random_offer_show_level": 23,
    "random_offer_show_interval": 3600,
    "offer_with_timer_show_interval": 3600,
    "offer_with_timer_icon_animation_interval": 6
  },
  "bundles": {
    "version": "1",
    "url": "${BASE_URL}/file_assets/test/platforms/Android/1"
  },
  "new_request_manager": {
    "response_max_wait_time": 10,
    "default_max_sent_request_count": 5,
    "repeat_request_send_interval": 2,
    "no_internet": {
      "ip_list": [
        "${PROBE_ADDRESS}"
      ],
      "ping_count_success": 1,
      "ping_timeout": 1.5
    }
  },
  "timezone_groups": [
    {
      "id": 1,
      "minuteOffset": [
        {
          "min": -720,
          "max": 840
        }
      ]
    }
  ],
  "window_init_by_frame_params": {
    "check": 0,
    "window_init_count": 5
  },
  "loader_scale_config": {
    "data_loading": 10,
    "asset_bundle_loading": 60,
    "data_parsing": 1,
    "map_init": 18,
    "window_init": 8,
    "last_steps": 3
  },
  "loader_scale_config_adventure": {
    "map_init": 0.85
  },
  "quit_params": {
    "type": "default",
    "no_quit_devices": []
  },
  "balloon_seller_event": {
    "level": 2,
    "icon_name": "hud_balloon",
    "drop_icon_scale": 0.6,
    "window_success": {
      "version": 2,
      "character": {
        "sname": "balloon_seller",
        "pos": [
          -600,
          -60
        ],
        "size": [
          440,
          850
        ],
        "speech_y": 0,
        "sg_pos": [
          -600,
          -60
        ],
        "sg_scale": [
          0.733,
          0.733
        ],
        "sg_animation": "idle"
      },
      "title_text": {
        "pos": [
          0,
          330
        ],
        "size": [
          1000,
          96
        ],
        "font_size": 60,
        "color_text": "#733D14"
      },
      "speech_mask": {
        "pos": [
          0,
          150
        ],
        "size": [
          1040,
          230
        ]
      },
      "speech_image": {
        "pos": [
          0,
          0
        ],
        "size": [
          1040,
          230
        ]
      },
      "description_panel": {
        "pos": [
          0,
          150
        ],
        "size": [
          1000,
          210
        ]
      },
      "description_text": {
        "pos": [
          0,
          0
        ],
        "size": [
          960,
          190
        ],
        "font_size": 42,
        "color_text": "#4D3017"
      },
      "title_locale": "BALLOON_SELLER_EVENT_FINISH_SUCCESS_TITLE",
      "desc_locale": "BALLOON_SELLER_EVENT_FINISH_SUCCESS_DESCRIPTION",
      "reward_panel": {
        "pos": [
          0,
          -130
        ],
        "size": [
          1000,
          300
        ],
        "color": "#EDD6A8"
      },
      "reward_text": {
        "pos": [
          0,
          110
        ],
        "size": [
          900,
          60
        ],
        "font_size": 38,
        "color_text": "#4D3017"
      },
      "reward_layout": {
        "pos": [
          0,
          -30
        ],
        "size": [
          900,
          220
        ],
        "spacing": 24
      },
      "reward_locale": "BALLOON_SELLER_EVENT_FINISH_REWARD_TEXT"
    },
    "window_fail": {
      "version": 2,
      "character": {
        "sname": "balloon_seller",
        "pos": [
          -600,
          -60
        ],
        "size": [
          440,
          850
        ],
        "speech_y": 0,
        "sg_pos": [
          -600,
          -60
        ],
        "sg_scale": [
          0.733,
          0.733
        ],
        "sg_animation": "idle"
      },
      "title_text": {
        "pos": [
          0,
          330
        ],
        "size": [
          1000,
          96
        ],
        "font_size": 60,
        "color_text": "#733D14"
      },
      "speech_mask": {
        "pos": [
          0,
          150
        ],
        "size": [
          1040,
          230
        ]
      },
      "speech_image": {
        "pos": [
          0,
          0
        ],
        "size": [
          1040,
          230
        ]
      },
      "description_panel": {
        "pos": [
          0,
          150
        ],
        "size": [
          1000,
          210
        ]
      },
      "description_text": {
        "pos": [
          0,
          0
        ],
        "size": [
          960,
          190
        ],
        "font_size": 42,
        "color_text": "#4D3017"
      },
      "title_locale": "BALLOON_SELLER_EVENT_FINISH_FAIL_TITLE",
      "desc_locale": "BALLOON_SELLER_EVENT_FINISH_FAIL_DESCRIPTION"
    },
    "task_refresh_time": 72000,
    "task_wait_refresh_time_max": 30,
    "task_wait_refresh_time_min": 1
  },
  "postman_event": {
    "level": 2,
    "icon_name": "hud_postman",
    "drop_icon_scale": 0.6,
    "window_success": {
      "version": 2,
      "character": {
        "sname": "postman",
        "pos": [
          -600,
          -60
        ],
        "size": [
          440,
          850
        ],
        "speech_y": 0,
        "sg_pos": [
          -600,
          -60
        ],
        "sg_scale": [
          0.733,
          0.733
        ],
        "sg_animation": "idle"
      },
      "title_text": {
        "pos": [
          0,
          330
        ],
        "size": [
          1000,
          96
        ],
        "font_size": 60,
        "color_text": "#733D14"
      },
      "speech_mask": {
        "pos": [
          0,
          150
        ],
        "size": [
          1040,
          230
        ]
      },
      "speech_image": {
        "pos": [
          0,
          0
        ],
        "size": [
          1040,
          230
        ]
      },
      "description_panel": {
        "pos": [
          0,
          150
        ],
        "size": [
          1000,
          210
        ]
      },
      "description_text": {
        "pos": [
          0,
          0
        ],
        "size": [
          960,
          190
        ],
        "font_size": 42,
        "color_text": "#4D3017"
      },
      "title_locale": "POSTMAN_EVENT_FINISH_SUCCESS_TITLE",
      "desc_locale": "POSTMAN_EVENT_FINISH_SUCCESS_DESCRIPTION",
      "reward_panel": {
        "pos": [
          0,
          -130
        ],
        "size": [
          1000,
          300
        ],
        "color": "#EDD6A8"
      },
      "reward_text": {
        "pos": [
          0,
          110
        ],
        "size": [
          900,
          60
        ],
        "font_size": 38,
        "color_text": "#4D3017"
      },
      "reward_layout": {
        "pos": [
          0,
          -30
        ],
        "size": [
          900,
          220
        ],
        "spacing": 24
      },
      "reward_locale": "POSTMAN_EVENT_FINISH_REWARD_TEXT"
    },
    "window_fail": {
      "version": 2,
      "character": {
        "sname": "postman",
        "pos": [
          -600,
          -60
        ],
        "size": [
          440,
          850
        ],
        "speech_y": 0,
        "sg_pos": [
          -600,
          -60
        ],
        "sg_scale": [
          0.733,
          0.733
        ],
        "sg_animation": "idle"
      },
      "title_text": {
        "pos": [
          0,
          330
        ],
        "size": [
          1000,
          96
        ],
        "font_size": 60,
        "color_text": "#733D14"
      },
      "speech_mask": {
        "pos": [
          0,
          150
        ],
        "size": [
          1040,
          230
        ]
      },
      "speech_image": {
        "pos": [
          0,
          0
        ],
        "size": [
          1040,
          230
        ]
      },
      "description_panel": {
        "pos": [
          0,
          150
        ],
        "size": [
          1000,
          210
        ]
      },
      "description_text": {
        "pos": [
          0,
          0
        ],
        "size": [
          960,
          190
        ],
        "font_size": 42,
        "color_text": "#4D3017"
      },
      "title_locale": "POSTMAN_EVENT_FINISH_FAIL_TITLE",
      "desc_locale": "POSTMAN_EVENT_FINISH_FAIL_DESCRIPTION"
    }
  },
  "sizes": [
    {
      "name_id": "storage_silo",
      "value": [
        3,
        3
      ]
    },
    {
      "name_id": "storage_barn",
      "value": [
        3,
        3
      ]
    },
    {
      "name_id": "field",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "tree_apple",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "tree_cherry",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "animal_cow",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "animal_chicken",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "animal_sheep",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "rareanimal_dog",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "animalhouse_dog",
      "value": [
        3,
        3
      ]
    },
    {
      "name_id": "production_workshop",
      "value": [
        4,
        4
      ]
    },
    {
      "name_id": "production_feed_mill",
      "value": [
        3,
        3
      ]
    },
    {
      "name_id": "production_bakery",
      "value": [
        3,
        3
      ]
    },
    {
      "name_id": "production_dairy",
      "value": [
        3,
        3
      ]
    },
    {
      "name_id": "autobuilding_lemonade_stand",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "decoration_bench",
      "value": [
        2,
        1
      ]
    },
    {
      "name_id": "decoration_flowerbed",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "decorationtile_snow",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "fence_wooden",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "hurdle_stone",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "hurdle_bush",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "chest",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "visitor",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "sign",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "decorationlifetime_scarecrow",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "chestgift_wooden",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "decoration_sunflowers",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "decoration_bird_bath",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "decoration_hay_cart",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "decoration_hammock",
      "value": [
        2,
        1
      ]
    },
    {
      "name_id": "decoration_campfire",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "decorationlifetime_lantern",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "chestgift_golden",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "chestgift_mystery",
      "value": [
        1,
        1
      ]
    },
    {
      "name_id": "hurdle_stump_2",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "hurdle_rock_3",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "fence_white",
      "value": [
        3,
        1
      ]
    },
    {
      "name_id": "fence_white_gate",
      "value": [
        3,
        1
      ]
    },
    {
      "name_id": "autobuilding_wishing_well",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "production_beehive",
      "value": [
        2,
        2
      ]
    },
    {
      "name_id": "autobuilding_ice_cream_cart",
      "value": [
        2,
        2
      ]
    }
  ],
  "bundle_load_params": {},
  "icons_instead_of_atlas_params": {},
  "char_sizes": {},
  "atlas_list": [],
  "zoneRectsList": [
    [
      8,
      8,
      8,
      8
    ],
    [
      8,
      16,
      8,
      8
    ],
    [
      16,
      8,
      8,
      8
    ],
    [
      16,
      16,
      8,
      8
    ],
    [
      0,
      0,
      8,
      8
    ],
    [
      0,
      8,
      8,
      8
    ],
    [
      0,
      16,
      8,
      8
    ],
    [
      0,
      24,
      8,
      8
    ],
    [
      8,
      0,
      8,
      8
    ],
    [
      8,
      24,
      8,
      8
    ],
    [
      16,
      0,
      8,
      8
    ],
    [
      16,
      24,
      8,
      8
    ],
    [
      24,
      0,
      8,
      8
    ],
    [
      24,
      8,
      8,
      8
    ],
    [
      24,
      16,
      8,
      8
    ],
    [
      24,
      24,
      8,
      8
    ],
    [
      32,
      0,
      8,
      16
    ],
    [
      32,
      16,
      8,
      16
    ]
  ],
  "zoneNeighborsList": [
    [
      2,
      3,
      6,
      9
    ],
    [
      1,
      4,
      7,
      10
    ],
    [
      1,
      4,
      11,
      14
    ],
    [
      2,
      3,
      12,
      15
    ],
    [
      6,
      9
    ],
    [
      1,
      5,
      7
    ],
    [
      2,
      6,
      8
    ],
    [
      7,
      10
    ],
    [
      1,
      5,
      11
    ],
    [
      2,
      8,
      12
    ],
    [
      3,
      9,
      13
    ],
    [
      4,
      10,
      16
    ],
    [
      11,
      14,
      17
    ],
    [
      3,
      13,
      15,
      17
    ],
    [
      4,
      14,
      16,
      18
    ],
    [
      12,
      15,
      18
    ],
    [
      13,
      14,
      18
    ],
    [
      15,
      16,
      17
    ]
  ],
  "zoneSignList": [
    {
      "x": 12,
      "y": 12,
      "type": "default"
    },
    {
      "x": 12,
      "y": 20,
      "type": "default"
    },
    {
      "x": 20,
      "y": 12,
      "type": "default"
    },
    {
      "x": 20,
      "y": 20,
      "type": "default"
    },
    {
      "x": 4,
      "y": 4,
      "type": "default"
    },
    {
      "x": 4,
      "y": 12,
      "type": "default"
    },
    {
      "x": 4,
      "y": 20,
      "type": "default"
    },
    {
      "x": 4,
      "y": 28,
      "type": "default"
    },
    {
      "x": 12,
      "y": 4,
      "type": "default"
    },
    {
      "x": 12,
      "y": 28,
      "type": "default"
    },
    {
      "x": 20,
      "y": 4,
      "type": "default"
    },
    {
      "x": 20,
      "y": 28,
      "type": "default"
    },
    {
      "x": 28,
      "y": 4,
      "type": "default"
    },
    {
      "x": 28,
      "y": 12,
      "type": "default"
    },
    {
      "x": 28,
      "y": 20,
      "type": "default"
    },
    {
      "x": 28,
      "y": 28,
      "type": "balloon"
    },
    {
      "x": 36,
      "y": 8,
      "type": "default"
    },
    {
      "x": 36,
      "y": 24,
      "type": "default"
    }
  ],
  "firstRowRightShoreZonesList": [
    17,
    18
  ],
  "zoneToIslandList": [
    0,
    1
  ],
  "hurdleposition_hurdle": [
    "stone",
    "bush",
    "stone",
    "bush",
    "stump_2",
    "rock_3"
  ],
  "type_to_sorting_order_list": {
    "max_count": {
      "production": 6,
      "storage": 4,
      "autobuilding": 4,
      "animalhouse": 4,
      "tree": 3,
      "animal": 2,
      "rareanimal": 2,
      "decoration": 2,
      "decorationlifetime": 2,
      "chestgift": 2,
      "field": 2,
      "fence": 1,
      "hurdle": 2,
      "chest": 2,
      "visitor": 3,
      "wildanimal": 5
    },
    "base": {
      "production": 2,
      "storage": 1,
      "animalhouse": 1,
      "tree": 1
    }
  },
  "shadows": {
    "decorations": [
      {
        "server_name_id": "decoration_bench",
        "scale_x": 0.9,
        "scale_y": 0.7,
        "pos_x": 0.0,
        "pos_y": -0.1,
        "rotation": 0.0
      },
      {
        "server_name_id": "decoration_wooden_fence",
        "scale_x": 0.6,
        "scale_y": 0.5,
        "pos_x": 0.0,
        "pos_y": 0.0,
        "rotation": 0.0
      }
    ],
    "productions": [
      {
        "server_name_id": "building_bakery",
        "scale_x": 1.0,
        "scale_y": 1.0,
        "pos_x": 0.2,
        "pos_y": -0.2,
        "rotation": 0.0
      },
      {
        "server_name_id": "building_dairy",
        "scale_x": 1.1,
        "scale_y": 0.9,
        "pos_x": 0.0,
        "pos_y": -0.2,
        "rotation": 10.0
      }
    ],
    "auto_buildings": [
      {
        "server_name_id": "building_lemonade_stand",
        "scale_x": 0.8,
        "scale_y": 0.8,
        "pos_x": 0.0,
        "pos_y": 0.0,
        "rotation": 0.0
      }
    ],
    "trees": {
      "type_1": [
        "tree_apple"
      ],
      "type_2": [
        "tree_cherry"
      ]
    },
    "wildanimals": [
      {
        "server_name_id": "wildanimal_zebra",
        "shadow_name": "default",
        "scale_x": 1.6,
        "scale_y": 1.0,
        "pos_x": 0.0,
        "pos_y": 0.1,
        "rotation": 0
      },
      {
        "server_name_id": "wildanimal_giraffe",
        "shadow_name": "default",
        "scale_x": 1.8,
        "scale_y": 1.1,
        "pos_x": 0.0,
        "pos_y": 0.1,
        "rotation": 0
      }
    ]
  },
  "map_object_place_by_frame_params": {
    "check": 1,
    "list": [
      {
        "device_name": "Pixel",
        "system_memory_size": 4096,
        "count": 12
      }
    ],
    "other": {
      "system_memory_size": 1048576,
      "count": 6
    }
  },
  "chest_gifts": {
    "drop_show_text": false,
    "drop_radius": 5,
    "drop_order_delay": 0.1,
    "drop_end_delay": 1.5,
    "remove_chest_start_delay": 0.5,
    "remove_chest_end_delay": 1
  },
  "ad_manager": {
    "map_object_speedup": {
      "active": true,
      "start_level": 5,
      "interval": 240,
      "speedup_delay": 0.25
    },
    "ad_params": {
      "reward_for_failed_active": true,
      "ad_wait_on_fail_force": false,
      "ad_wait_min_time": 1,
      "mediator": "admob",
      "admob_id": "stand-in-rewarded-unit",
      "sound_volume": 1,
      "block_ad_active": false,
      "try_time": 300,
      "try_count": 3,
      "block_time": 3600,
      "ad_wait_time": 15,
      "gdpr_refresh_day": 360,
      "init_after_game_load_active": false,
      "init_after_game_load_delay": 3,
      "init_after_game_load_level": 1
    }
  },
  "outmap_unlocks": [
    {
      "name_id": "outmap_fishing",
      "unlock": {
        "lvl": 3,
        "items": [
          {
            "name_id": "coins",
            "count": 500
          }
        ]
      }
    },
    {
      "name_id": "outmap_captains_club",
      "unlock": {
        "lvl": 12
      }
    },
    {
      "name_id": "outmap_global_event",
      "unlock": {
        "lvl": 20,
        "unlocks": [
          12
        ]
      }
    },
    {
      "name_id": "outmap_island_adventures_main",
      "unlock": {
        "lvl": 2
      }
    },
    {
      "name_id": "outmap_waterfall",
      "unlock": {
        "lvl": 1,
        "items": [
          {
            "name_id": "coins",
            "count": 10
          }
        ]
      }
    },
    {
      "name_id": "outmap_pirate_drake",
      "unlock": {
        "lvl": 2
      }
    },
    {
      "name_id": "outmap_sanctuary_ship",
      "unlock": {
        "lvl": 3,
        "items": [
          {
            "name_id": "coins",
            "count": 300
          }
        ]
      }
    }
  ],
  "speedup": {
    "trees": [
      {
        "from": 0,
        "to": 5,
        "value": 1
      },
      {
        "from": 5,
        "to": 30,
        "value": 3
      },
      {
        "from": 30,
        "to": 600,
        "value": 8
      }
    ],
    "crops": [
      {
        "from": 0,
        "to": 5,
        "value": 1
      },
      {
        "from": 5,
        "to": 30,
        "value": 3
      },
      {
        "from": 30,
        "to": 1440,
        "value": 8
      }
    ],
    "recipes": [
      {
        "from": 0,
        "to": 1,
        "value": 1
      },
      {
        "from": 1,
        "to": 60,
        "value": 5
      },
      {
        "from": 60,
        "to": 1440,
        "value": 20
      }
    ],
    "animals": [
      {
        "from": 0,
        "to": 5,
        "value": 1
      },
      {
        "from": 5,
        "to": 30,
        "value": 3
      },
      {
        "from": 30,
        "to": 600,
        "value": 6
      }
    ],
    "pets": [
      {
        "from": 0,
        "to": 10,
        "value": 2
      },
      {
        "from": 10,
        "to": 600,
        "value": 5
      }
    ],
    "mine": [
      {
        "from": 0,
        "to": 5,
        "value": 1
      },
      {
        "from": 5,
        "to": 60,
        "value": 3
      }
    ]
  },
  "map_objects_by_offers": [
    "autobuilding_lemonade_stand",
    "autobuilding_ice_cream_cart"
  ],
  "shield_offsets": {
    "autobuilding_lemonade_stand": [
      0.2,
      1
    ]
  },
  "production_upgrades_improves": {
    "coins": "10%",
    "xp": 15,
    "time": "10%"
  },
  "currency_instant": {
    "pet_token": 2,
    "envelop": 3
  },
  "limits": {
    "map_objects": {
      "decoration_flowerbed": 3
    }
  },
  "outmap_order_board": {
    "active": true,
    "bonus": {
      "sname": "material_nail",
      "count": 2
    },
    "truck_delivery_time": {
      "appear_point": [
        38,
        14.5,
        76
      ],
      "disappear_point": [
        68,
        29.5,
        106
      ],
      "move_time": 5,
      "delay_time": 0
    }
  },
  "daily_bonus": {
    "start_from": 2,
    "days": [
      {
        "bonus_sname": "coins",
        "bonus_value": 50
      },
      {
        "bonus_sname": "material_plank",
        "bonus_value": 1
      },
      {
        "bonus_sname": "coins",
        "bonus_value": 120
      },
      {
        "bonus_sname": "material_nail",
        "bonus_value": 2
      },
      {
        "bonus_sname": "ruby",
        "bonus_value": 3
      }
    ]
  },
  "adventure_competition_event": {
    "perks": {
      "increase_barn": {
        "icon": "storage_barn",
        "title": "PERK_INCREASE_BARN_TITLE",
        "description": "PERK_INCREASE_BARN_DESC",
        "positive": true
      }
    },
    "level": 3
  },
  "outmap_dirigible": {
    "speed_up": 5,
    "unlock": {
      "lvl": 1,
      "items": [
        {
          "name_id": "coins",
          "count": 20
        }
      ]
    }
  },
  "outmap_ship_orders": {
    "speed_up": 12,
    "help_limit": 3,
    "unlock": {
      "lvl": 3,
      "items": [
        {
          "name_id": "coins",
          "count": 100
        }
      ]
    }
  },
  "help": {
    "get_envelope_tree": true,
    "send_envelope_tree": true,
    "get_envelope_ship": true,
    "send_envelope_ship": true
  },
  "visitor_animations": {
    "visitor_maria": {
      "greet": [
        {
          "name": "greet",
          "prob": 70
        },
        {
          "name": "greet_wave",
          "prob": 30
        }
      ]
    },
    "visitor_kevin": {
      "greet": [
        {
          "name": "greet",
          "prob": 70
        },
        {
          "name": "greet_wave",
          "prob": 30
        }
      ]
    },
    "visitor_grace": {
      "greet": [
        {
          "name": "greet",
          "prob": 70
        },
        {
          "name": "greet_wave",
          "prob": 30
        }
      ]
    },
    "visitor_abby": {
      "greet": [
        {
          "name": "greet",
          "prob": 70
        },
        {
          "name": "greet_wave",
          "prob": 30
        }
      ]
    }
  },
  "tutorial_animated_hint": {
    "defaultMapObject": {
      "image": "decoration_bench",
      "size": [
        220,
        200
      ]
    },
    "mapObjects": {
      "move_bakery": {
        "image": "production_bakery",
        "size": [
          240,
          220
        ],
        "pos": [
          0,
          20
        ],
        "isUnderBorder": true
      }
    }
  },
  "tutorial_window_config": {
    "has_delay": true,
    "delay_time": 0.5
  },
  "outmap_market_stand": {
    "promo_interval": 300,
    "promo_speedup": 2,
    "max_items_per_slot": 10,
    "pseudo_socket_interval": 10,
    "slots": {
      "slots_start": 4,
      "upgrades": [
        {
          "items": [
            {
              "name_id": "ruby",
              "count": 5
            }
          ]
        },
        {
          "items": [
            {
              "name_id": "ruby",
              "count": 8
            }
          ]
        }
      ]
    }
  },
  "friend_gifts": {
    "send_interval_time": 86400,
    "send_limit": 5,
    "gift_hint_duration": 3,
    "position_rect": [
      8,
      8,
      8,
      8
    ],
    "position_default": [
      11,
      12
    ],
    "gift_on_map_prefab": "FriendGiftMapObject",
    "task_event": "friend_send_gift"
  },
  "islandsData": [
    {
      "shipPosX": -1,
      "shipPosY": 11,
      "traderPosX": -2,
      "traderPosY": 5,
      "marketPosX": -5,
      "marketPosY": 6,
      "marketSizeX": 3,
      "marketSizeY": 2,
      "signPosX": -1,
      "signPosY": 1,
      "stonePosX": -6,
      "stonePosY": 1,
      "treasurePosX": -7,
      "treasurePosY": 4,
      "traderSname": "character_island_amber",
      "marketSname": "outmap_island_market",
      "treasureSname": "outmap_island_treasure",
      "islandLocaleTitle": "ISLAND_AMBER_TITLE",
      "islandLocaleMarketTitle": "ISLAND_AMBER_MARKET_TITLE",
      "islandLocaleMarketDesc": "ISLAND_AMBER_MARKET_DESC",
      "islandLocaleTraderName": "ISLAND_AMBER_TRADER",
      "islandLocaleGreetingsDesc": "ISLAND_AMBER_GREETINGS",
      "islandLocaleGreetingsDesc2": "ISLAND_AMBER_GREETINGS_2",
      "islandLocaleUnlockSlotDesc": "ISLAND_AMBER_UNLOCK_SLOT",
      "treasureKeyLocaleName": "ISLAND_AMBER_KEY",
      "treasureLocaleTitle": "ISLAND_AMBER_TREASURE",
      "treasureLocaleCollectionTitle": "ISLAND_AMBER_COLLECTION",
      "treasureLocaleCollectionDesc": "ISLAND_AMBER_COLLECTION_DESC"
    },
    {
      "shipPosX": -1,
      "shipPosY": 11,
      "traderPosX": -2,
      "traderPosY": 5,
      "marketPosX": -5,
      "marketPosY": 6,
      "marketSizeX": 3,
      "marketSizeY": 2,
      "signPosX": -1,
      "signPosY": 1,
      "stonePosX": -6,
      "stonePosY": 1,
      "treasurePosX": -7,
      "treasurePosY": 4,
      "traderSname": "character_island_granite",
      "marketSname": "outmap_island_market",
      "treasureSname": "outmap_island_treasure",
      "islandLocaleTitle": "ISLAND_GRANITE_TITLE",
      "islandLocaleMarketTitle": "ISLAND_GRANITE_MARKET_TITLE",
      "islandLocaleMarketDesc": "ISLAND_GRANITE_MARKET_DESC",
      "islandLocaleTraderName": "ISLAND_GRANITE_TRADER",
      "islandLocaleGreetingsDesc": "ISLAND_GRANITE_GREETINGS",
      "islandLocaleGreetingsDesc2": "ISLAND_GRANITE_GREETINGS_2",
      "islandLocaleUnlockSlotDesc": "ISLAND_GRANITE_UNLOCK_SLOT",
      "treasureKeyLocaleName": "ISLAND_GRANITE_KEY",
      "treasureLocaleTitle": "ISLAND_GRANITE_TREASURE",
      "treasureLocaleCollectionTitle": "ISLAND_GRANITE_COLLECTION",
      "treasureLocaleCollectionDesc": "ISLAND_GRANITE_COLLECTION_DESC"
    },
    {
      "shipPosX": -1,
      "shipPosY": 11,
      "traderPosX": -2,
      "traderPosY": 5,
      "marketPosX": -5,
      "marketPosY": 6,
      "marketSizeX": 3,
      "marketSizeY": 2,
      "signPosX": -1,
      "signPosY": 1,
      "stonePosX": -6,
      "stonePosY": 1,
      "treasurePosX": -7,
      "treasurePosY": 4,
      "traderSname": "character_island_pine",
      "marketSname": "outmap_island_market",
      "treasureSname": "outmap_island_treasure",
      "islandLocaleTitle": "ISLAND_PINE_TITLE",
      "islandLocaleMarketTitle": "ISLAND_PINE_MARKET_TITLE",
      "islandLocaleMarketDesc": "ISLAND_PINE_MARKET_DESC",
      "islandLocaleTraderName": "ISLAND_PINE_TRADER",
      "islandLocaleGreetingsDesc": "ISLAND_PINE_GREETINGS",
      "islandLocaleGreetingsDesc2": "ISLAND_PINE_GREETINGS_2",
      "islandLocaleUnlockSlotDesc": "ISLAND_PINE_UNLOCK_SLOT",
      "treasureKeyLocaleName": "ISLAND_PINE_KEY",
      "treasureLocaleTitle": "ISLAND_PINE_TREASURE",
      "treasureLocaleCollectionTitle": "ISLAND_PINE_COLLECTION",
      "treasureLocaleCollectionDesc": "ISLAND_PINE_COLLECTION_DESC"
    },
    {
      "shipPosX": -1,
      "shipPosY": 11,
      "traderPosX": -2,
      "traderPosY": 5,
      "marketPosX": -5,
      "marketPosY": 6,
      "marketSizeX": 3,
      "marketSizeY": 2,
      "signPosX": -1,
      "signPosY": 1,
      "stonePosX": -6,
      "stonePosY": 1,
      "treasurePosX": -7,
      "treasurePosY": 4,
      "traderSname": "character_island_sequoia",
      "marketSname": "outmap_island_market",
      "treasureSname": "outmap_island_treasure",
      "islandLocaleTitle": "ISLAND_SEQUOIA_TITLE",
      "islandLocaleMarketTitle": "ISLAND_SEQUOIA_MARKET_TITLE",
      "islandLocaleMarketDesc": "ISLAND_SEQUOIA_MARKET_DESC",
      "islandLocaleTraderName": "ISLAND_SEQUOIA_TRADER",
      "islandLocaleGreetingsDesc": "ISLAND_SEQUOIA_GREETINGS",
      "islandLocaleGreetingsDesc2": "ISLAND_SEQUOIA_GREETINGS_2",
      "islandLocaleUnlockSlotDesc": "ISLAND_SEQUOIA_UNLOCK_SLOT",
      "treasureKeyLocaleName": "ISLAND_SEQUOIA_KEY",
      "treasureLocaleTitle": "ISLAND_SEQUOIA_TREASURE",
      "treasureLocaleCollectionTitle": "ISLAND_SEQUOIA_COLLECTION",
      "treasureLocaleCollectionDesc": "ISLAND_SEQUOIA_COLLECTION_DESC"
    },
    {
      "shipPosX": -1,
      "shipPosY": 11,
      "traderPosX": -2,
      "traderPosY": 5,
      "marketPosX": -5,
      "marketPosY": 6,
      "marketSizeX": 3,
      "marketSizeY": 2,
      "signPosX": -1,
      "signPosY": 1,
      "stonePosX": -6,
      "stonePosY": 1,
      "treasurePosX": -7,
      "treasurePosY": 4,
      "traderSname": "character_island_quartz",
      "marketSname": "outmap_island_market",
      "treasureSname": "outmap_island_treasure",
      "islandLocaleTitle": "ISLAND_QUARTZ_TITLE",
      "islandLocaleMarketTitle": "ISLAND_QUARTZ_MARKET_TITLE",
      "islandLocaleMarketDesc": "ISLAND_QUARTZ_MARKET_DESC",
      "islandLocaleTraderName": "ISLAND_QUARTZ_TRADER",
      "islandLocaleGreetingsDesc": "ISLAND_QUARTZ_GREETINGS",
      "islandLocaleGreetingsDesc2": "ISLAND_QUARTZ_GREETINGS_2",
      "islandLocaleUnlockSlotDesc": "ISLAND_QUARTZ_UNLOCK_SLOT",
      "treasureKeyLocaleName": "ISLAND_QUARTZ_KEY",
      "treasureLocaleTitle": "ISLAND_QUARTZ_TREASURE",
      "treasureLocaleCollectionTitle": "ISLAND_QUARTZ_COLLECTION",
      "treasureLocaleCollectionDesc": "ISLAND_QUARTZ_COLLECTION_DESC"
    },
    {
      "shipPosX": -1,
      "shipPosY": 11,
      "traderPosX": -2,
      "traderPosY": 5,
      "marketPosX": -5,
      "marketPosY": 6,
      "marketSizeX": 3,
      "marketSizeY": 2,
      "signPosX": -1,
      "signPosY": 1,
      "stonePosX": -6,
      "stonePosY": 1,
      "treasurePosX": -7,
      "treasurePosY": 4,
      "traderSname": "character_island_opal",
      "marketSname": "outmap_island_market",
      "treasureSname": "outmap_island_treasure",
      "islandLocaleTitle": "ISLAND_OPAL_TITLE",
      "islandLocaleMarketTitle": "ISLAND_OPAL_MARKET_TITLE",
      "islandLocaleMarketDesc": "ISLAND_OPAL_MARKET_DESC",
      "islandLocaleTraderName": "ISLAND_OPAL_TRADER",
      "islandLocaleGreetingsDesc": "ISLAND_OPAL_GREETINGS",
      "islandLocaleGreetingsDesc2": "ISLAND_OPAL_GREETINGS_2",
      "islandLocaleUnlockSlotDesc": "ISLAND_OPAL_UNLOCK_SLOT",
      "treasureKeyLocaleName": "ISLAND_OPAL_KEY",
      "treasureLocaleTitle": "ISLAND_OPAL_TREASURE",
      "treasureLocaleCollectionTitle": "ISLAND_OPAL_COLLECTION",
      "treasureLocaleCollectionDesc": "ISLAND_OPAL_COLLECTION_DESC"
    }
  ],
  "outmap_newspaper": {
    "unlock": {
      "lvl": 3
    },
    "refresh_speedup": 3,
    "video_level": 3,
    "video_interval_time": 900,
    "window_config": {
      "check": true,
      "min_canvas_height": 1250,
      "add_height": 350,
      "request_min_wait_time": 0.5
    }
  },
  "outmap_parcel": {
    "envelopes_to_open": 5,
    "envelopes_limit": 50,
    "unlock": [
      {
        "attached_to": "level_up",
        "count": 3
      }
    ]
  },
  "outmap_mine": {
    "unlock": {
      "lvl": 3
    },
    "tools": [
      "recipe_hammer",
      "-",
      "recipe_toolbox"
    ],
    "interval": 600
  },
  "outmap_coop": {
    "member_max_count": 30,
    "donate_max_count": 20,
    "send_message_after_leave_coop": true,
    "request_leave_coop_pause": 1.0,
    "coop_data_update_after_regatta_time_list": [
      10,
      40,
      70
    ],
    "roles": [
      {
        "sname": "owner",
        "title": "COOP_ROLE_OWNER"
      },
      {
        "sname": "deputy",
        "title": "COOP_ROLE_DEPUTY"
      },
      {
        "sname": "elder",
        "title": "COOP_ROLE_ELDER"
      },
      {
        "sname": "member",
        "title": "COOP_ROLE_MEMBER"
      },
      {
        "sname": "waiting",
        "title": "COOP_ROLE_WAITING"
      }
    ],
    "languages": [
      {
        "sname": "en",
        "title": "COOP_LANGUAGE_EN"
      },
      {
        "sname": "de",
        "title": "COOP_LANGUAGE_DE"
      },
      {
        "sname": "fr",
        "title": "COOP_LANGUAGE_FR"
      },
      {
        "sname": "es",
        "title": "COOP_LANGUAGE_ES"
      },
      {
        "sname": "all",
        "title": "COOP_LANGUAGE_ALL"
      }
    ],
    "types": [
      {
        "sname": "open",
        "title": "COOP_TYPE_OPEN"
      },
      {
        "sname": "locked",
        "title": "COOP_TYPE_LOCKED"
      },
      {
        "sname": "private",
        "title": "COOP_TYPE_PRIVATE"
      }
    ],
    "leagues": [
      {
        "index": 1,
        "title": "COOP_LEAGUE_GOLD",
        "down": 3
      },
      {
        "index": 2,
        "title": "COOP_LEAGUE_SILVER",
        "up": 2,
        "down": 3
      },
      {
        "index": 3,
        "title": "COOP_LEAGUE_BRONZE",
        "up": 2,
        "down": 3
      },
      {
        "index": 4,
        "title": "COOP_LEAGUE_WOOD",
        "up": 3
      }
    ],
    "quest": {
      "id": 7001,
      "hero": "ben",
      "title": "COOP_QUEST_TITLE",
      "level": 11,
      "order": [
        "tree",
        "agro",
        "animal",
        "rareanimal"
      ],
      "reward": [
        {
          "name": "coins",
          "count": 150
        },
        {
          "name": "xp",
          "count": 20
        }
      ],
      "tasks": [
        {
          "id": "1",
          "quest_id": "7001",
          "attach_event": "coop_join",
          "attached_to": "coop",
          "count": 1,
          "locale": "COOP_QUEST_TASK_JOIN",
          "task_icon": "quest_coop_join",
          "sort": 1
        },
        {
          "id": "2",
          "quest_id": "7001",
          "attach_event": "coop_member_visit",
          "attached_to": "coop",
          "count": 1,
          "locale": "COOP_QUEST_TASK_VISIT",
          "task_icon": "quest_coop_visit",
          "sort": 2
        },
        {
          "id": "3",
          "quest_id": "7001",
          "attach_event": "coop_member_help",
          "attached_to": "coop",
          "count": 3,
          "locale": "COOP_QUEST_TASK_HELP",
          "task_icon": "quest_coop_help",
          "sort": 3
        }
      ]
    },
    "milestones": [
      1,
      1,
      1,
      1
    ]
  },
  "coop_chat": {
    "memory_size_tmp_text": 1024
  },
  "outmap_coop_event": {
    "unlock": {
      "lvl": 3
    },
    "eventAnnouncementTime": 172800,
    "removeTaskDelayInterval": 3600,
    "speedupRemovedTaskPriceStep": 1200,
    "speedupRemovedTaskPriceList": [
      10,
      20,
      30
    ],
    "cancelTaskDelayInterval": 1800,
    "speedupCanceledTaskPriceStep": 600,
    "speedupCanceledTaskPriceList": [
      5,
      10,
      15
    ],
    "priceForExtraTask": 15,
    "showEventAfterFinish": 86400,
    "request_join_restrict_time": 86400,
    "response_complete_task_wait_time": 30,
    "response_task_list_wait_time": 3,
    "daily_tasks": {
      "active": true,
      "hint_duration": 3,
      "task_period": 86400,
      "request_interval_time_min": 8,
      "request_interval_time_max": 12,
      "tasks_amount": [
        2,
        3,
        4,
        5
      ]
    },
    "block_extra_task_first_seconds": 120,
    "leaderboard_first_seconds_period": 60,
    "leaderboard_first_seconds_interval": 10,
    "block_button_after_take_task": 5,
    "show_task_of_inactive_users": false,
    "regatta_refuse_interval": 30,
    "group_in_request_tasks": true,
    "send_message_complete_task": true,
    "coop_event_help": [
      {
        "title": "COOP_EVENT_HELP_TITLE_1",
        "desc": "COOP_EVENT_HELP_DESC_1"
      },
      {
        "title": "COOP_EVENT_HELP_TITLE_2",
        "desc": "COOP_EVENT_HELP_DESC_2"
      },
      {
        "title": "COOP_EVENT_HELP_TITLE_3",
        "desc": "COOP_EVENT_HELP_DESC_3"
      },
      {
        "title": "COOP_EVENT_HELP_TITLE_4",
        "desc": "COOP_EVENT_HELP_DESC_4"
      }
    ],
    "time": {
      "UTC": ", UTC",
      "default": "EEEE HH:mm",
      "en": "EEEE, h:mm a",
      "de": "EEEE, HH:mm 'Uhr'"
    },
    "date": {
      "default": {
        "format": "{0} {1}",
        "month_list": [
          "January",
          "February",
          "March",
          "April",
          "May",
          "June",
          "July",
          "August",
          "September",
          "October",
          "November",
          "December"
        ]
      },
      "en": {
        "format": "{0} {1}",
        "month_list": [
          "January",
          "February",
          "March",
          "April",
          "May",
          "June",
          "July",
          "August",
          "September",
          "October",
          "November",
          "December"
        ]
      },
      "de": {
        "format": "{1}. {0}",
        "month_list": [
          "Januar",
          "Februar",
          "März",
          "April",
          "Mai",
          "Juni",
          "Juli",
          "August",
          "September",
          "Oktober",
          "November",
          "Dezember"
        ]
      }
    },
    "stats": {
      "format": "{0} – {1}"
    },
    "league_panel_params": {
      "background_image": {
        "pos": [
          0,
          0
        ]
      },
      "title_text": {
        "pos": [
          0,
          0
        ],
        "color_text": "#FFFFFF"
      },
      "title_panel": {
        "pos": [
          0,
          230
        ],
        "size": [
          640,
          84
        ]
      },
      "current_league_image_list": [],
      "ship_and_logo_show_type": "ship_and_logo",
      "logo_suffix": "",
      "logo_sign_suffix": "",
      "logo_bottom_suffix": "",
      "ship_pos_list": [
        [
          420,
          140
        ],
        [
          140,
          80
        ],
        [
          -140,
          20
        ],
        [
          -420,
          -40
        ]
      ],
      "logo_pos_list": [
        [
          420,
          240
        ],
        [
          140,
          180
        ],
        [
          -140,
          120
        ],
        [
          -420,
          60
        ]
      ],
      "logo_size_list": [
        [
          84,
          84
        ],
        [
          84,
          84
        ],
        [
          84,
          84
        ],
        [
          84,
          84
        ]
      ],
      "logo_rot_list": [
        [
          0,
          0,
          0
        ],
        [
          0,
          0,
          0
        ],
        [
          0,
          0,
          0
        ],
        [
          0,
          0,
          0
        ]
      ]
    }
  },
  "audios_info": {
    "transitions": [
      "leveled_up",
      "quest_completed",
      "land_unlocked"
    ],
    "audios": [
      {
        "name_id": "ambience",
        "delay": 0,
        "volume": 0.6
      },
      {
        "name_id": "ui_click",
        "delay": 0,
        "volume": 0.7
      },
      {
        "name_id": "added_coins",
        "delay": 0,
        "volume": 0.6
      },
      {
        "name_id": "added_xp",
        "delay": 0,
        "volume": 0.6
      },
      {
        "name_id": "spread_coins",
        "delay": 0,
        "volume": 0.8
      },
      {
        "name_id": "add_to_inventory",
        "delay": 0,
        "volume": 0.8
      },
      {
        "name_id": "add_to_collections",
        "delay": 0,
        "volume": 0.8
      },
      {
        "name_id": "production_fly",
        "delay": 0,
        "volume": 0.7
      },
      {
        "name_id": "truck_engine",
        "delay": 0,
        "volume": 0.5
      },
      {
        "name_id": "dirigible",
        "delay": 0,
        "volume": 0.5
      }
    ]
  },
  "season_event": {
    "id": "harvest_fair",
    "map_objects": {
      "outmap_season_event_type_1": {
        "x": 16,
        "y": 60
      },
      "outmap_season_event_type_2": {
        "x": 16,
        "y": 86
      }
    },
    "config_by_type": {
      "type_1": {
        "tutorial_character_sname": "olivia_season_event",
        "icon_name": "outmap_season_event_type_1",
        "drop_icon_from_order_board_scale": 0.8,
        "drop_icon_from_tree_scale": 0.8,
        "top_back_image_1": {
          "sprite": "season_exchange_top_1",
          "image_type": "WindowBackgrounds",
          "pos": [
            0,
            -8
          ],
          "size": [
            1384,
            170
          ]
        },
        "top_over_image_1": {
          "sprite": "season_exchange_banner_1",
          "image_type": "WindowBackgrounds",
          "pos": [
            0,
            -12
          ],
          "size": [
            640,
            100
          ]
        },
        "show_1_count": false,
        "count_text_format": "x{0}",
        "reward_size_in_window": [
          {
            "sname": "ruby",
            "pos": [
              80,
              -245
            ],
            "size": [
              340,
              340
            ]
          }
        ],
        "decoration_size_in_window": [
          {
            "sname": "decoration_fountain",
            "pos": [
              80,
              -245
            ],
            "size": [
              440,
              440
            ]
          },
          {
            "sname": "decoration_birdhouse",
            "pos": [
              80,
              -245
            ],
            "size": [
              440,
              440
            ]
          }
        ],
        "reward_count_text_in_window_default": {
          "pos": [
            105,
            90
          ],
          "size": [
            120,
            50
          ],
          "font_size": 36,
          "color_text": "#6b3a1f"
        },
        "tutorial": [
          {
            "sprite": "season_tutorial_board",
            "image_type": "WindowBackgrounds",
            "pos": [
              -260,
              40
            ],
            "size": [
              220,
              220
            ]
          },
          {
            "sprite": "season_tutorial_trees",
            "image_type": "WindowBackgrounds",
            "pos": [
              0,
              40
            ],
            "size": [
              220,
              220
            ]
          },
          {
            "sprite": "season_tutorial_stand_1",
            "image_type": "WindowBackgrounds",
            "pos": [
              260,
              40
            ],
            "size": [
              220,
              220
            ]
          }
        ]
      },
      "type_2": {
        "tutorial_character_sname": "ben_season_event",
        "icon_name": "outmap_season_event_type_2",
        "top_back_image_1": {
          "sprite": "season_exchange_top_2",
          "image_type": "WindowBackgrounds",
          "pos": [
            0,
            -8
          ],
          "size": [
            1384,
            170
          ]
        },
        "top_over_image_1": {
          "sprite": "season_exchange_banner_2",
          "image_type": "WindowBackgrounds",
          "pos": [
            0,
            -12
          ],
          "size": [
            640,
            100
          ]
        },
        "count_text_format": "x{0}",
        "reward_size_in_window": [
          {
            "sname": "coins",
            "pos": [
              80,
              -245
            ],
            "size": [
              340,
              340
            ]
          }
        ],
        "decoration_size_in_window": [
          {
            "sname": "decoration_sunflowers",
            "pos": [
              80,
              -245
            ],
            "size": [
              440,
              440
            ]
          }
        ],
        "reward_count_text_in_window_default": {
          "pos": [
            105,
            90
          ],
          "size": [
            120,
            50
          ],
          "font_size": 36,
          "color_text": "#6b3a1f"
        },
        "recipe_list": [
          "recipe_festive_pie"
        ],
        "tutorial_window_2": {
          "description_panel": {
            "pos": [
              0,
              -190
            ],
            "size": [
              760,
              150
            ]
          },
          "speech_mask": {
            "pos": [
              -300,
              -190
            ],
            "size": [
              160,
              160
            ]
          },
          "description_text": {
            "pos": [
              60,
              -190
            ],
            "size": [
              600,
              130
            ],
            "font_size": 34
          },
          "arrow_image": {
            "sprite": "season_tutorial_arrow",
            "image_type": "WindowBackgrounds",
            "pos": [
              0,
              40
            ],
            "size": [
              60,
              60
            ]
          },
          "image_list": [
            {
              "sprite": "season_tutorial_bakery",
              "image_type": "WindowBackgrounds",
              "pos": [
                -130,
                40
              ],
              "size": [
                220,
                220
              ]
            },
            {
              "sprite": "season_tutorial_stand_2",
              "image_type": "WindowBackgrounds",
              "pos": [
                130,
                40
              ],
              "size": [
                220,
                220
              ]
            }
          ],
          "next_button": {
            "pos": [
              0,
              -320
            ],
            "size": [
              260,
              90
            ]
          }
        }
      },
      "locales": {
        "type_1_tutorial_window_step_1_material_from_board_orders_text": "SEASON_EVENT_MATERIAL_FROM_BOARD_ORDERS_NAME",
        "type_1_tutorial_window_step_1_material_from_trees_text": "SEASON_EVENT_MATERIAL_FROM_TREES_NAME",
        "type_2_window_node_exchange_button": "SEASON_EVENT_TYPE_2_WINDOW_NODE_EXCHANGE_BUTTON",
        "type_2_window_node_collected_text": "SEASON_EVENT_TYPE_2_WINDOW_NODE_COLLECTED_TEXT",
        "type_2_ready_to_exchange_text": "SEASON_EVENT_TYPE_2_READY_TO_EXCHANGE_TEXT"
      },
      "type_3": {
        "quest_character_sname": "snowman",
        "quest_character_icon_size_in_quest_list": [
          260,
          260
        ],
        "hud_quest_icon_sname": "hud_season_quest",
        "tutorial_quest_id": 701,
        "top_back_image_1": {
          "sprite": "season_quest_top_back_1",
          "pos": [
            -350,
            410
          ],
          "size": [
            700,
            120
          ]
        },
        "top_back_image_2": {
          "sprite": "season_quest_top_back_2",
          "pos": [
            350,
            410
          ],
          "size": [
            700,
            120
          ]
        },
        "top_over_image_1": {
          "sprite": "season_quest_top_over_1",
          "pos": [
            -640,
            420
          ],
          "size": [
            120,
            120
          ]
        },
        "top_over_image_2": {
          "sprite": "season_quest_top_over_2",
          "pos": [
            -220,
            430
          ],
          "size": [
            110,
            110
          ]
        },
        "top_over_image_3": {
          "sprite": "season_quest_top_over_3",
          "pos": [
            220,
            430
          ],
          "size": [
            110,
            110
          ]
        },
        "top_over_image_4": {
          "sprite": "season_quest_top_over_4",
          "pos": [
            640,
            420
          ],
          "size": [
            120,
            120
          ]
        }
      }
    },
    "window_success": {
      "backgroundImageName": "season_finish_success",
      "backgroundImage": {
        "pos": [
          0,
          0
        ],
        "size": [
          900,
          640
        ]
      },
      "titleText": {
        "pos": [
          0,
          250
        ],
        "size": [
          700,
          80
        ],
        "font_size": 48
      },
      "descriptionPanel": {
        "pos": [
          130,
          -10
        ],
        "size": [
          560,
          300
        ]
      },
      "descriptionText": {
        "pos": [
          0,
          0
        ],
        "size": [
          520,
          260
        ],
        "font_size": 36
      },
      "characterMask": {
        "pos": [
          -290,
          -40
        ],
        "size": [
          280,
          420
        ]
      },
      "okButton": {
        "pos": [
          0,
          -260
        ],
        "size": [
          280,
          100
        ]
      },
      "character": {
        "sname": "olivia_season_event",
        "pos_x": -300,
        "pos_y": -40,
        "size_x": 300,
        "size_y": 420
      }
    },
    "window_fail": {
      "backgroundImageName": "season_finish_fail",
      "backgroundImage": {
        "pos": [
          0,
          0
        ],
        "size": [
          900,
          640
        ]
      },
      "titleText": {
        "pos": [
          0,
          250
        ],
        "size": [
          700,
          80
        ],
        "font_size": 48
      },
      "descriptionPanel": {
        "pos": [
          130,
          -10
        ],
        "size": [
          560,
          300
        ]
      },
      "descriptionText": {
        "pos": [
          0,
          0
        ],
        "size": [
          520,
          260
        ],
        "font_size": 36
      },
      "characterMask": {
        "pos": [
          -290,
          -40
        ],
        "size": [
          280,
          420
        ]
      },
      "okButton": {
        "pos": [
          0,
          -260
        ],
        "size": [
          280,
          100
        ]
      },
      "character": {
        "sname": "ben_season_event",
        "pos_x": -300,
        "pos_y": -40,
        "size_x": 300,
        "size_y": 420
      }
    }
  },
  "holiday_gift_config": {
    "prefabs": {
      "HolidayGiftWinter": {
        "text_configs": [
          {
            "pos": [
              0,
              300
            ],
            "size": [
              900,
              90
            ],
            "font_size": 64,
            "color_text": "#7A3A12"
          },
          {
            "pos": [
              0,
              195
            ],
            "size": [
              960,
              100
            ],
            "font_size": 34,
            "color_text": "#4C3017"
          }
        ],
        "text_locales": [
          "HOLIDAY_GIFT_WINTER_TITLE",
          "HOLIDAY_GIFT_WINTER_TEXT",
          "HOLIDAY_GIFT_TAKE_BUTTON"
        ],
        "text_strings": [],
        "min_screen_size": 720,
        "window_scale": 0.85,
        "is_before_offers": true,
        "bonus_animation_time": 1.2
      },
      "HolidayGiftHarvest": {
        "text_configs": [
          {
            "pos": [
              0,
              300
            ],
            "size": [
              900,
              90
            ],
            "font_size": 64,
            "color_text": "#6B4A10"
          },
          {
            "pos": [
              0,
              195
            ],
            "size": [
              960,
              100
            ],
            "font_size": 34,
            "color_text": "#4C3017"
          }
        ],
        "text_locales": [
          "HOLIDAY_GIFT_HARVEST_TITLE",
          "",
          "HOLIDAY_GIFT_TAKE_BUTTON"
        ],
        "text_strings": [
          "",
          "A basket from the neighbours for a good season.",
          ""
        ],
        "min_screen_size": 720,
        "window_scale": 0.85,
        "is_before_offers": false,
        "bonus_animation_time": 1.0
      }
    },
    "gifts_to_prefab": {
      "winter_gift": "HolidayGiftWinter",
      "harvest_gift": "HolidayGiftHarvest"
    },
    "gifts": [
      {
        "gift_id": "winter_gift",
        "ts": "${NOW_S-86400}",
        "ts_end": "${NOW_S+2592000}",
        "show_from_level": 22,
        "show_to_level": 200,
        "bonus_items": [
          {
            "name": "coins",
            "count": 500
          },
          {
            "name": "ruby",
            "count": 5
          },
          {
            "name": "material_egg",
            "count": 3
          }
        ]
      },
      {
        "gift_id": "harvest_gift",
        "ts": "${NOW_S-86400}",
        "ts_end": "${NOW_S+2592000}",
        "show_from_level": 22,
        "show_to_level": 200,
        "bonus_items": [
          {
            "name": "coins",
            "count": 300
          },
          {
            "name": "material_milk",
            "count": 2
          }
        ]
      }
    ]
  },
  "outmap_fortune_wheel": {
    "active": true,
    "unlock": {
      "lvl": 3
    },
    "bonus_items": [
      {
        "name_id": "coins",
        "count": 300
      },
      {
        "name_id": "ruby",
        "count": 3
      },
      {
        "name_id": "material_egg",
        "count": 2
      }
    ],
    "total_spin_amount": 8,
    "spin_reset_interval": 72000,
    "reward_count_in_wheel": 12,
    "ruby_ignored_list": [
      0,
      6
    ],
    "quest": {
      "id": 7101,
      "hero": "ben",
      "title": "FORTUNE_WHEEL_QUEST_TITLE",
      "reward": [],
      "tasks": [
        {
          "id": "1",
          "quest_id": "7101",
          "attach_event": "fortune_wheel_spin",
          "attached_to": "outmap_fortune_wheel",
          "count": 3,
          "locale": "FORTUNE_WHEEL_QUEST_TASK_SPIN",
          "task_icon": "quest_fortune_wheel_spin",
          "sort": 1
        }
      ]
    },
    "quest_params": {
      "show_first": true,
      "show_next": true,
      "show_interval": 86400,
      "complete_type": "reward",
      "complete_progress": 3,
      "show_time": 172800,
      "hide_time": 259200
    },
    "wheel_rotation_params": {
      "steps": [
        {
          "speed": 300,
          "start_time": 1.2,
          "wait_time": 0.5,
          "stop_time": 2.0
        },
        {
          "speed": 900,
          "start_time": 0.8,
          "wait_time": 1.0,
          "stop_time": 2.0
        },
        {
          "speed": 3000,
          "start_time": 0.5,
          "wait_time": 1.5,
          "stop_time": 1.5
        }
      ],
      "change_delay": 0.1,
      "change_time_on": 0.4,
      "change_time_off": 0.3,
      "hand_show_delay": 1.0,
      "default_rotate": true,
      "drag_speed": 0.2
    },
    "indicator_prefab_name": "FortuneWheelIndicatorPrefab",
    "indicator_position": [
      -0.3,
      5.0,
      0.0
    ]
  },
  "outmap_captains_club": {
    "objects": {
      "anchor": {
        "sort": 1,
        "cost": 20
      },
      "lighthouse": {
        "sort": 2,
        "cost": 40
      },
      "ship_wheel": {
        "sort": 3,
        "cost": 60
      },
      "buoy": {
        "sort": 4,
        "cost": 90
      },
      "mast": {
        "sort": 5,
        "cost": 120
      }
    }
  },
  "storybookData": [
    {
      "sname": "building_beehive"
    }
  ],
  "adventure": {
    "unlock_level": 3,
    "ad_params": {
      "energy_video_interval": 21600,
      "energy_count": 100,
      "bomb_video_interval": 32400,
      "bomb_count": 1
    },
    "timed_event_levels": [
      2,
      5,
      8
    ],
    "hud_button_is_animate": true,
    "show_announce_interval": 86400,
    "show_announce_period": 259200,
    "drop_icons_by_frame": 3
  },
  "sanctuary_data": {
    "hud_icon_leo_orders": {
      "sprite_name": "hud_orders",
      "sprite_folder": "Icons",
      "size": [
        120,
        120
      ],
      "pos": [
        70,
        70
      ]
    },
    "hud_icon_cards": {
      "sprite_name": "hud_collections",
      "sprite_folder": "Icons",
      "size": [
        120,
        120
      ],
      "pos": [
        70,
        70
      ]
    },
    "wildanimal_info": {
      "wildanimal_giraffe": {
        "available_tile_type": [
          1
        ],
        "start_pos": [
          -6,
          -2
        ],
        "size": [
          1,
          1
        ],
        "walk_border": [
          -14,
          -10,
          24,
          24
        ],
        "shield_pos": [
          0.0,
          1.9
        ],
        "camera_offset": [
          0.0,
          1.0
        ],
        "camera_offset_start": [
          0.0,
          3.0
        ],
        "camera_move_time": 0.5,
        "place_start_delay": 1,
        "place_local_pos_start": [
          0.0,
          5.0
        ],
        "place_local_pos_balloon_end": [
          0.0,
          9.0
        ],
        "place_time_1": 2,
        "place_time_2": 1,
        "place_time_3": 1,
        "place_time_4": 0.5,
        "place_time_3_hud": 1,
        "shadow_offset_start": [
          0.0,
          0.3
        ],
        "balloons": [
          {
            "balloon_sprite": "balloon_red",
            "sorting_order_offset": 0,
            "pos": [
              -0.35,
              1.7,
              -1.0
            ],
            "pos_end": [
              -0.6,
              2.0,
              -1.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              -12
            ]
          },
          {
            "balloon_sprite": "balloon_blue",
            "sorting_order_offset": 1,
            "pos": [
              0.0,
              2.0,
              0.0
            ],
            "pos_end": [
              0.0,
              2.4,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.2,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              0
            ]
          },
          {
            "balloon_sprite": "balloon_yellow",
            "sorting_order_offset": 2,
            "pos": [
              0.35,
              1.7,
              0.0
            ],
            "pos_end": [
              0.6,
              2.0,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              12
            ]
          }
        ]
      },
      "wildanimal_zebra": {
        "available_tile_type": [
          1
        ],
        "start_pos": [
          2,
          5
        ],
        "size": [
          1,
          1
        ],
        "walk_border": [
          -14,
          -10,
          24,
          24
        ],
        "shield_pos": [
          0.0,
          1.9
        ],
        "camera_offset": [
          0.0,
          1.0
        ],
        "camera_offset_start": [
          0.0,
          3.0
        ],
        "camera_move_time": 0.5,
        "place_start_delay": 1,
        "place_local_pos_start": [
          0.0,
          5.0
        ],
        "place_local_pos_balloon_end": [
          0.0,
          9.0
        ],
        "place_time_1": 2,
        "place_time_2": 1,
        "place_time_3": 1,
        "place_time_4": 0.5,
        "place_time_3_hud": 1,
        "shadow_offset_start": [
          0.0,
          0.3
        ],
        "balloons": [
          {
            "balloon_sprite": "balloon_red",
            "sorting_order_offset": 0,
            "pos": [
              -0.35,
              1.7,
              -1.0
            ],
            "pos_end": [
              -0.6,
              2.0,
              -1.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              -12
            ]
          },
          {
            "balloon_sprite": "balloon_blue",
            "sorting_order_offset": 1,
            "pos": [
              0.0,
              2.0,
              0.0
            ],
            "pos_end": [
              0.0,
              2.4,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.2,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              0
            ]
          },
          {
            "balloon_sprite": "balloon_yellow",
            "sorting_order_offset": 2,
            "pos": [
              0.35,
              1.7,
              0.0
            ],
            "pos_end": [
              0.6,
              2.0,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              12
            ]
          }
        ]
      },
      "wildanimal_fox": {
        "available_tile_type": [
          1
        ],
        "start_pos": [
          -8,
          6
        ],
        "size": [
          1,
          1
        ],
        "walk_border": [
          -14,
          -10,
          24,
          24
        ],
        "shield_pos": [
          0.0,
          1.9
        ],
        "camera_offset": [
          0.0,
          1.0
        ],
        "camera_offset_start": [
          0.0,
          3.0
        ],
        "camera_move_time": 0.5,
        "place_start_delay": 1,
        "place_local_pos_start": [
          0.0,
          5.0
        ],
        "place_local_pos_balloon_end": [
          0.0,
          9.0
        ],
        "place_time_1": 2,
        "place_time_2": 1,
        "place_time_3": 1,
        "place_time_4": 0.5,
        "place_time_3_hud": 1,
        "shadow_offset_start": [
          0.0,
          0.3
        ],
        "balloons": [
          {
            "balloon_sprite": "balloon_red",
            "sorting_order_offset": 0,
            "pos": [
              -0.35,
              1.7,
              -1.0
            ],
            "pos_end": [
              -0.6,
              2.0,
              -1.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              -12
            ]
          },
          {
            "balloon_sprite": "balloon_blue",
            "sorting_order_offset": 1,
            "pos": [
              0.0,
              2.0,
              0.0
            ],
            "pos_end": [
              0.0,
              2.4,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.2,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              0
            ]
          },
          {
            "balloon_sprite": "balloon_yellow",
            "sorting_order_offset": 2,
            "pos": [
              0.35,
              1.7,
              0.0
            ],
            "pos_end": [
              0.6,
              2.0,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              12
            ]
          }
        ]
      },
      "wildanimal_panda": {
        "available_tile_type": [
          1
        ],
        "start_pos": [
          4,
          -1
        ],
        "size": [
          1,
          1
        ],
        "walk_border": [
          -14,
          -10,
          24,
          24
        ],
        "shield_pos": [
          0.0,
          1.9
        ],
        "camera_offset": [
          0.0,
          1.0
        ],
        "camera_offset_start": [
          0.0,
          3.0
        ],
        "camera_move_time": 0.5,
        "place_start_delay": 1,
        "place_local_pos_start": [
          0.0,
          5.0
        ],
        "place_local_pos_balloon_end": [
          0.0,
          9.0
        ],
        "place_time_1": 2,
        "place_time_2": 1,
        "place_time_3": 1,
        "place_time_4": 0.5,
        "place_time_3_hud": 1,
        "shadow_offset_start": [
          0.0,
          0.3
        ],
        "balloons": [
          {
            "balloon_sprite": "balloon_red",
            "sorting_order_offset": 0,
            "pos": [
              -0.35,
              1.7,
              -1.0
            ],
            "pos_end": [
              -0.6,
              2.0,
              -1.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              -12
            ]
          },
          {
            "balloon_sprite": "balloon_blue",
            "sorting_order_offset": 1,
            "pos": [
              0.0,
              2.0,
              0.0
            ],
            "pos_end": [
              0.0,
              2.4,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.2,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              0
            ]
          },
          {
            "balloon_sprite": "balloon_yellow",
            "sorting_order_offset": 2,
            "pos": [
              0.35,
              1.7,
              0.0
            ],
            "pos_end": [
              0.6,
              2.0,
              0.0
            ],
            "rope_scale": [
              1.0,
              1.0,
              1.0
            ],
            "rope_rotation": [
              0,
              0,
              12
            ]
          }
        ]
      }
    },
    "zone_pinecone_list": [
      8
    ],
    "travel_to_sanctuary_window_ship_icon": {
      "sprite_name": "sanctuary_travel_ship",
      "sprite_folder": "Sanctuary",
      "size": [
        420,
        300
      ],
      "pos": [
        0,
        -50
      ]
    },
    "hurdles": {
      "sanctuary_rocks": {
        "atlas_name": "SanctuaryHurdles",
        "sprite_folder": "Sanctuary",
        "pos": [
          2,
          -15
        ],
        "size": [
          3,
          2
        ]
      },
      "sanctuary_palm": {
        "pos": [
          -9,
          8
        ]
      },
      "sanctuary_bush": {
        "atlas_name": "SanctuaryHurdles",
        "pos": [
          6,
          -4
        ],
        "size": [
          1,
          1
        ]
      },
      "sanctuary_log": {
        "atlas_name": "SanctuaryHurdles",
        "pos": [
          1,
          9
        ],
        "size": [
          2,
          1
        ]
      }
    },
    "leo_order_character_position": {
      "pos": [
        0,
        0
      ],
      "size": [
        220,
        260
      ],
      "scale": [
        1,
        1
      ],
      "sg_pos": [
        0,
        0
      ],
      "sg_scale": [
        0.22,
        0.22
      ],
      "sg_animation": "idle",
      "sg_data_name": "leo",
      "character_type": "character"
    },
    "leo_order_boat_character_position": {
      "pos": [
        0,
        0
      ],
      "size": [
        200,
        240
      ],
      "scale": [
        1,
        1
      ],
      "sg_pos": [
        0,
        0
      ],
      "sg_scale": [
        0.2,
        0.2
      ],
      "sg_animation": "idle",
      "sg_data_name": "leo",
      "character_type": "character"
    },
    "outmap_leo": {
      "available_tile_type": [
        1,
        4
      ],
      "speed": 1.5,
      "start_pos": [
        -2,
        2
      ],
      "size": [
        1,
        1
      ],
      "shadow": {
        "shadow_name": "outmap_leo",
        "scale_x": 1.0,
        "scale_y": 1.0,
        "pos_x": 0.0,
        "pos_y": 0.05,
        "rotation": 0
      },
      "walk_border": [
        -12,
        -8,
        20,
        20
      ],
      "idle_time_min": 5,
      "idle_time_max": 10,
      "walk_distance_min": 1,
      "walk_distance_max": 5
    },
    "wildanimal_settings": {
      "speed": 1,
      "idle_time_min": 5,
      "idle_time_max": 10,
      "walk_start_time_min": 5,
      "walk_end_time_min": 10,
      "walk_distance_min": 1,
      "walk_distance_max": 5,
      "walking_limit": 5
    },
    "complete_order_animation_params": {
      "animation_time_xp_coins_fly_to_interface": 0.75,
      "animation_time_card_fly_to_center": 0.75,
      "animation_time_card_change": 0.5,
      "animation_time_card_pause": 1,
      "animation_time_card_fly_to_interface": 0.75,
      "animation_time_shadow_remove": 0.3,
      "animation_time_order_change": 0.3,
      "animation_card_particle_scale": 130
    }
  },
  "offer_random_ui_config": [
    {
      "background_image": {
        "pos": [
          0,
          0
        ],
        "size": [
          1100,
          720
        ],
        "sprite": "offer_random_meadow"
      },
      "title_panel": {
        "pos": [
          0,
          330
        ],
        "size": [
          760,
          130
        ],
        "sprite": "offer_random_ribbon_green"
      },
      "title_text": {
        "pos": [
          0,
          10
        ],
        "size": [
          620,
          84
        ],
        "font_size": 56,
        "color_text": "#FFFFFF",
        "color_stroke": "#2E5A1C",
        "stroke_size": 3
      },
      "description_text": {
        "pos": [
          0,
          205
        ],
        "size": [
          940,
          80
        ],
        "font_size": 34,
        "color_text": "#4A2E12"
      },
      "buy_button": {
        "pos": [
          0,
          -282
        ],
        "size": [
          380,
          110
        ]
      },
      "buy_button_text": {
        "font_size": 48
      },
      "close_button": {
        "pos": [
          515,
          325
        ],
        "size": [
          96,
          96
        ]
      },
      "items": {
        "background_image": {
          "pos": [
            0,
            0
          ]
        },
        "count_text": {
          "pos": [
            0,
            -80
          ],
          "size": [
            210,
            62
          ],
          "font_size": 44,
          "color_text": "#FFFFFF",
          "color_stroke": "#4A2E12",
          "stroke_size": 3
        },
        "pack": {
          "1": [
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "2": [
            {
              "pos": [
                -135,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                135,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "3": [
            {
              "pos": [
                -260,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                260,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "4": [
            {
              "pos": [
                -375,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                -125,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                125,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                375,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            }
          ]
        },
        "offer": {
          "1": [
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "2": [
            {
              "pos": [
                -135,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                135,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "3": [
            {
              "pos": [
                -260,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                260,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "4": [
            {
              "pos": [
                -375,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                -125,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                125,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                375,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            }
          ]
        }
      }
    },
    {
      "background_image": {
        "pos": [
          0,
          0
        ],
        "size": [
          1100,
          720
        ],
        "sprite": "offer_random_sunset"
      },
      "title_panel": {
        "pos": [
          0,
          405
        ],
        "size": [
          800,
          140
        ],
        "sprite": "offer_random_ribbon_gold",
        "under": 1
      },
      "title_text": {
        "pos": [
          0,
          14
        ],
        "size": [
          640,
          84
        ],
        "font_size": 58,
        "color_text": "#FFFFFF",
        "color_stroke": "#8A4A0A",
        "stroke_size": 3
      },
      "description_text": {
        "pos": [
          0,
          250
        ],
        "size": [
          760,
          80
        ],
        "font_size": 34,
        "color_text": "#4A1E08"
      },
      "buy_button": {
        "pos": [
          0,
          -290
        ],
        "size": [
          400,
          116
        ]
      },
      "close_button": {
        "pos": [
          560,
          330
        ],
        "size": [
          96,
          96
        ]
      },
      "discount": {
        "mask": {
          "pos": [
            -470,
            285
          ],
          "size": [
            230,
            150
          ],
          "sprite": "offer_random_badge_frame"
        },
        "panel": {
          "pos": [
            0,
            0
          ],
          "size": [
            210,
            130
          ]
        },
        "image": {
          "pos": [
            0,
            0
          ],
          "size": [
            200,
            120
          ],
          "sprite": "offer_random_badge"
        },
        "text": {
          "pos": [
            0,
            2
          ],
          "size": [
            170,
            72
          ],
          "font_size": 46,
          "color_text": "#FFFFFF",
          "color_stroke": "#7A1020",
          "stroke_size": 3
        }
      },
      "items": {
        "background_image": {
          "pos": [
            0,
            0
          ]
        },
        "count_text": {
          "pos": [
            0,
            -80
          ],
          "size": [
            210,
            62
          ],
          "font_size": 44,
          "color_text": "#FFFFFF",
          "color_stroke": "#4A2E12",
          "stroke_size": 3
        },
        "count_text_offer_big": {
          "pos": [
            0,
            -80
          ],
          "size": [
            210,
            62
          ],
          "font_size": 44,
          "color_text": "#FFFFFF",
          "color_stroke": "#4A2E12",
          "stroke_size": 3
        },
        "count_text_offer_big_first": {
          "pos": [
            0,
            -100
          ],
          "size": [
            280,
            76
          ],
          "font_size": 58,
          "color_text": "#FFF4A0",
          "color_stroke": "#4A2E12",
          "stroke_size": 4
        },
        "pack": {
          "1": [
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "2": [
            {
              "pos": [
                -135,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                135,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "3": [
            {
              "pos": [
                -260,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                260,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "4": [
            {
              "pos": [
                -375,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                -125,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                125,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                375,
                0
              ],
              "size": [
                230,
                250
              ],
              "sprite": "offer_random_item"
            }
          ]
        },
        "offer": {
          "1": [
            {
              "pos": [
                0,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "2": [
            {
              "pos": [
                -290,
                0
              ],
              "size": [
                320,
                330
              ],
              "sprite": "offer_random_item_big"
            },
            {
              "pos": [
                80,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "3": [
            {
              "pos": [
                -290,
                0
              ],
              "size": [
                320,
                330
              ],
              "sprite": "offer_random_item_big"
            },
            {
              "pos": [
                80,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                330,
                0
              ],
              "size": [
                240,
                260
              ],
              "sprite": "offer_random_item"
            }
          ],
          "4": [
            {
              "pos": [
                -330,
                0
              ],
              "size": [
                300,
                320
              ],
              "sprite": "offer_random_item_big"
            },
            {
              "pos": [
                10,
                0
              ],
              "size": [
                210,
                240
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                230,
                0
              ],
              "size": [
                210,
                240
              ],
              "sprite": "offer_random_item"
            },
            {
              "pos": [
                450,
                0
              ],
              "size": [
                210,
                240
              ],
              "sprite": "offer_random_item"
            }
          ]
        }
      },
      "offer_big": {
        "background_image": {
          "pos": [
            0,
            0
          ],
          "size": [
            1240,
            740
          ],
          "sprite": "offer_random_big"
        },
        "plus_image": {
          "pos": [
            -85,
            0
          ],
          "size": [
            90,
            90
          ],
          "sprite": "offer_random_plus"
        },
        "discount_mask_offer_big": {
          "pos": [
            -540,
            290
          ],
          "size": [
            230,
            150
          ],
          "sprite": "offer_random_badge_frame"
        }
      }
    }
  ],
  "offer_random_start_pack_id_list": [
    "promo_ruby_1"
  ],
  "offer_prefabs_config": {
    "prefabs": {
      "promotimer_1": {
        "icon": "offer_timed_spring",
        "locale": {
          "title": "OFFER_TIMED_SPRING_TITLE",
          "bonus_desc": "OFFER_TIMED_SPRING_DESC",
          "produce_desc": "",
          "price": "OFFER_TIMED_PRICE",
          "simple_texts": [
            "OFFER_TIMED_STICKER",
            "OFFER_TIMED_SPRING_RIBBON"
          ]
        },
        "min_screen_size": 900,
        "window_scale": 0.85
      },
      "promotimer_2": {
        "icon": "offer_timed_cart",
        "locale": {
          "title": "OFFER_TIMED_CART_TITLE",
          "bonus_desc": "OFFER_TIMED_CART_DESC",
          "produce_desc": "OFFER_TIMED_CART_PRODUCE",
          "price": "OFFER_TIMED_PRICE",
          "simple_texts": [
            "OFFER_TIMED_STICKER",
            "OFFER_TIMED_CART_RIBBON"
          ]
        },
        "min_screen_size": 900,
        "window_scale": 0.85
      }
    },
    "offers_to_prefab": {
      "promotimer_1_spring": "promotimer_1",
      "promotimer_2_cart": "promotimer_2"
    }
  },
  "offer_with_timers": {
    "default_interval": 172800,
    "offer_intervals": {
      "offer_pack_harvest": 86400
    },
    "restart_if_in_queue": false
  }
}
