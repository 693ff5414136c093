-- Wrong confirmation codes are counted; the gateway voids a code after five.
ALTER TABLE auth.users ADD COLUMN confirmation_attempts integer NOT NULL DEFAULT 0;
