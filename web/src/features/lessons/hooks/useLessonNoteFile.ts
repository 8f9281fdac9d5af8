// One note's attached file for either role: opening it (from the copy kept on this computer
// when it is still the note's current file, else from the server) and keeping or dropping that
// copy.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';
import { LESSON_NOTE_FILE } from '../api/lessonNoteDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { enqueueDownload } from '@/ui/downloads';
import type { NoteAttachment } from '../notes/noteModel';

export const FILE_STORE = 'lesson_note_files';
export const FETCH_FAILED =
  "The file couldn't be fetched. It needs a connection the first time; try again.";
export const REMOVE_FAILED = "The copy couldn't be removed. Try again.";

interface FetchedFile {
  base64: string;
  filename: string | null;
  mimeType: string | null;
}

type Row = Record<string, unknown>;

function blobOf(base64: string, type: string): Blob {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type });
}

function hand(file: FetchedFile): void {
  const type = file.mimeType || 'application/octet-stream';
  enqueueDownload({
    kind: 'blob',
    blob: blobOf(file.base64, type),
    fileName: file.filename || 'lesson-note',
  });
}

/** The kept copy's url, read straight from its plain column; any failure counts as no copy. */
async function keptUrl(noteId: string): Promise<string | null> {
  try {
    const rows = await DB._getDb()?.select<{ url: string | null }>(
      `SELECT url FROM ${FILE_STORE} WHERE id = ?`,
      [noteId],
    );
    return rows?.[0]?.url ?? null;
  } catch {
    return null;
  }
}

export interface LessonNoteFile {
  hasCopy: boolean;
  busy: 'open' | 'keep' | null;
  error: string | null;
  open: () => Promise<void>;
  setKeep: (keep: boolean) => Promise<void>;
}

export function useLessonNoteFile(
  noteId: string,
  attachment: NoteAttachment | null,
): LessonNoteFile {
  const client = useApolloClient();
  const url = attachment?.url ?? null;
  const [hasCopy, setHasCopy] = useState(false);
  const [busy, setBusy] = useState<'open' | 'keep' | null>(null);
  const [error, setError] = useState<string | null>(null);

  const recheck = useCallback(async () => {
    const kept = url ? await keptUrl(noteId) : null;
    setHasCopy(!!kept && kept === url);
  }, [noteId, url]);

  useEffect(() => {
    void recheck();
  }, [recheck]);

  const fetchFile = useCallback(async (): Promise<FetchedFile> => {
    const data = await queryOrThrow(client, LESSON_NOTE_FILE, { id: noteId });
    const file = data.lessonNoteFile;
    if (!file?.base64) throw new Error("The file couldn't be fetched.");
    return file;
  }, [client, noteId]);

  /** The kept copy when it is the note's current file and can be read, else null. */
  const copy = useCallback(async (): Promise<FetchedFile | null> => {
    if (!url || (await keptUrl(noteId)) !== url) return null;
    try {
      const row = (await DB.get(FILE_STORE, noteId)) as Row | null;
      const data = typeof row?.data === 'string' ? row.data : '';
      if (!data) return null;
      return {
        base64: data,
        filename: typeof row?.fileName === 'string' ? row.fileName : null,
        mimeType: typeof row?.mimeType === 'string' ? row.mimeType : null,
      };
    } catch {
      return null;
    }
  }, [noteId, url]);

  const open = useCallback(async () => {
    setBusy('open');
    setError(null);
    try {
      hand((await copy()) ?? (await fetchFile()));
    } catch {
      setError(FETCH_FAILED);
    } finally {
      setBusy(null);
    }
  }, [copy, fetchFile]);

  const setKeep = useCallback(
    async (keep: boolean) => {
      setBusy('keep');
      setError(null);
      try {
        if (keep) {
          const file = await fetchFile();
          await DB.put(
            FILE_STORE,
            {
              id: noteId,
              url,
              fileName: file.filename,
              mimeType: file.mimeType,
              size: file.base64.length,
              data: file.base64,
            },
            { queue: false },
          );
        } else {
          try {
            await DB.removeMany(FILE_STORE, [noteId]);
          } catch {
            setError(REMOVE_FAILED);
          }
        }
      } catch {
        setError(FETCH_FAILED);
      } finally {
        await recheck();
        setBusy(null);
      }
    },
    [fetchFile, noteId, url, recheck],
  );

  return { hasCopy, busy, error, open, setKeep };
}
