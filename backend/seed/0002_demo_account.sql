-- Örnek veri: a confirmed demo account for local trials. The password is in the README; only
-- its argon2id hash is kept here. An address already taken on an older data folder is left alone.
INSERT INTO auth.users (id, email, encrypted_password, email_confirmed_at, raw_user_meta_data)
VALUES ('00000000-0000-4000-8000-00000000de40', 'demo@mizanet.local',
        '$argon2id$v=19$m=65536,t=2,p=1$fUi/tuPMtR5EJF7tBuUomQ$PEaiea+LUzuMvP4oU9ysZ5+aZK0d7Qw8uOYIMyPhZhc',
        now(), '{"full_name": "Örnek Avukat", "ornek_veri": true}')
ON CONFLICT DO NOTHING;
