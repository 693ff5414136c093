-- Stored files: one row per object; the bytes sit on disk under the row's id. Row policies
-- decide who may write, read and remove: by default the uploader, under a path that starts
-- with their own user id. Case-file sharing adds read policies of its own.
CREATE SCHEMA storage;
GRANT USAGE ON SCHEMA storage TO anon, authenticated, service_role;

CREATE TABLE storage.buckets (
  id text PRIMARY KEY,
  public boolean NOT NULL DEFAULT false,
  file_size_limit bigint
);
INSERT INTO storage.buckets (id, public, file_size_limit) VALUES ('case-docs', false, 26214400);

CREATE TABLE storage.objects (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  bucket_id text NOT NULL REFERENCES storage.buckets,
  name text NOT NULL,
  owner uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  mime text,
  size bigint NOT NULL DEFAULT 0,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (bucket_id, name)
);
ALTER TABLE storage.objects ENABLE ROW LEVEL SECURITY;

-- The folders of an object's name, for policies: 'u/d/x.pdf' → {u, d}.
CREATE FUNCTION storage.foldername(p_name text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT (string_to_array(p_name, '/'))[1:array_length(string_to_array(p_name, '/'), 1) - 1]
$$;
GRANT EXECUTE ON FUNCTION storage.foldername(text) TO authenticated;

CREATE POLICY objects_owner_read ON storage.objects FOR SELECT TO authenticated
  USING (owner = auth.uid());
CREATE POLICY objects_owner_insert ON storage.objects FOR INSERT TO authenticated
  WITH CHECK (owner = auth.uid() AND (storage.foldername(name))[1] = auth.uid()::text
              AND size <= coalesce((SELECT file_size_limit FROM storage.buckets b WHERE b.id = bucket_id), size));
CREATE POLICY objects_owner_update ON storage.objects FOR UPDATE TO authenticated
  USING (owner = auth.uid())
  WITH CHECK (owner = auth.uid() AND (storage.foldername(name))[1] = auth.uid()::text);
CREATE POLICY objects_owner_delete ON storage.objects FOR DELETE TO authenticated
  USING (owner = auth.uid());
GRANT SELECT, DELETE ON storage.objects TO authenticated;
GRANT INSERT (bucket_id, name, mime, size), UPDATE (mime, size, updated_at) ON storage.objects TO authenticated;
GRANT SELECT ON storage.buckets TO authenticated;
