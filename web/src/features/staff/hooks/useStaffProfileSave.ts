import type { DocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { useNotify } from '@/ui/kit';
import { saveStaffOffline } from '../saveStaffOffline';

const ONLINE_ONLY = ['supervisor', 'subordinates'];

/**
 * One save routine for every section of a staff edit page: online the server is changed (the
 * local row follows at the next pull); offline the fields are written here and queued, except
 * supervisor and team changes, which need the server.
 */
export function useStaffProfileSave(opts: {
  store: string;
  id: string;
  document: DocumentNode;
  afterSave: () => Promise<unknown> | unknown;
}) {
  const { store, id, document, afterSave } = opts;
  const online = useIsOnline();
  const notify = useNotify();
  const [update] = useServerMutation(document);

  return useCallback(
    async (fields: Record<string, unknown>, label: string, failure = 'Could not save changes.') => {
      if (!online) {
        if (ONLINE_ONLY.some((k) => k in fields)) {
          notify('error', 'Changing the supervisor or team needs a connection.');
          return false;
        }
        if (!(await saveStaffOffline(store, id, fields))) {
          notify('error', 'Could not save offline.');
          return false;
        }
        notify(
          'success',
          `${label}. Saved on this computer; it will be sent when you're back online.`,
        );
        await afterSave();
        return true;
      }
      try {
        await update({ variables: { input: { id, ...fields } } });
      } catch (err) {
        notify('error', (err instanceof Error && err.message) || failure);
        return false;
      }
      notify('success', label);
      await afterSave();
      return true;
    },
    [online, notify, store, id, update, afterSave],
  );
}
