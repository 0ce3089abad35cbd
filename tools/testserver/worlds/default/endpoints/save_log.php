{"status":true}
