-- Row changes and server broadcasts for the realtime channels, through LISTEN/NOTIFY. A change
-- notice carries only the table and the row's key; the gateway reads the row again under each
-- subscriber's role, so nobody receives a row they may not read.
CREATE FUNCTION mizanet.notify_change() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  notice jsonb := jsonb_build_object('schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME,
                                     'type', TG_OP, 'commit_timestamp', now());
BEGIN
  IF TG_OP <> 'DELETE' THEN
    notice := notice || jsonb_build_object('pk',
      (SELECT jsonb_object_agg(k, to_jsonb(NEW) -> k) FROM unnest(TG_ARGV) AS k));
  END IF;
  IF TG_OP <> 'INSERT' THEN
    notice := notice || jsonb_build_object('old_pk',
      (SELECT jsonb_object_agg(k, to_jsonb(OLD) -> k) FROM unnest(TG_ARGV) AS k));
  END IF;
  PERFORM pg_notify('mizanet_changes', notice::text);
  RETURN NULL;
END
$$;

-- Tables with row feeds name their key columns here.
CREATE TRIGGER chats_realtime AFTER INSERT OR UPDATE OR DELETE ON public.chats
  FOR EACH ROW EXECUTE FUNCTION mizanet.notify_change('id');
CREATE TRIGGER chat_messages_realtime AFTER INSERT OR UPDATE OR DELETE ON public.chat_messages
  FOR EACH ROW EXECUTE FUNCTION mizanet.notify_change('id');

-- An account suspended or set for closing hears about it on its own channel.
CREATE FUNCTION mizanet.announce_account_standing() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_notify('mizanet_broadcast', jsonb_build_object(
    'topic', 'hesap:' || NEW.user_id, 'event', 'hesap_kapandi',
    'payload', jsonb_build_object('durum', NEW.durum))::text);
  RETURN NULL;
END
$$;
CREATE TRIGGER hesap_durumlari_announce AFTER INSERT OR UPDATE ON public.hesap_durumlari
  FOR EACH ROW EXECUTE FUNCTION mizanet.announce_account_standing();
