import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { SignOutPrompt } from '@/auth/components/SignOutPrompt';
import { useResetApp } from '@/auth/useResetApp';
import { DELETE_ACCOUNT } from '../api/settingsDocuments';
import { useOptionalSyncEngine } from '@/sync/SyncEngineProvider';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton } from '@/ui/kit/KitButton';
import { KitField } from '@/ui/kit/KitField';
import { KitInput } from '@/ui/kit/KitControls';
import { useNotify } from '@/ui/kit/useNotify';
import { useAppDispatch } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { resetState } from '@/ui/store/schoolSlice';
import { useSavingLine } from '../hooks/useSavingLine';
import { FormActions, FormGrid, ReadOnlyValue } from './FormGrid';
import { SettingsCard } from './SettingsCard';
import styles from './AccountSection.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

const text = (v: unknown) => (typeof v === 'string' ? v : '');

function lastLogin(value: unknown): string {
  if (value === null || value === undefined || value === '') return '—';
  return formatDate(value, true) || '—';
}

export function AccountSection({ school }: { school: StoredRecord }) {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const saving = useSavingLine();
  const engine = useOptionalSyncEngine();
  const reset = useResetApp(engine);
  const [confirming, setConfirming] = useState(false);
  const [typed, setTyped] = useState('');

  const deleteAccount = async () => {
    if (typed !== 'DELETE') return notify('error', 'Type DELETE to confirm');
    await saving(async () => {
      let answer: { success?: boolean | null; message?: string | null } | null | undefined;
      try {
        const data = await mutateOrThrow(client, DELETE_ACCOUNT, {}, { fetchPolicy: 'no-cache' });
        answer = data.deleteAccount;
      } catch (err) {
        notify('error', (err instanceof Error && err.message) || 'Could not delete account');
        return;
      }
      const message = answer?.message || 'Could not delete account';
      notify(answer?.success ? 'success' : 'error', message);
      if (!answer?.success) return;
      dispatch(resetState());
      await reset.resetApp();
    });
  };

  return (
    <SettingsCard section="account" title="Account">
      <FormGrid>
        <ReadOnlyValue label="School ID" value={text(school.id) || '—'} identifier />
        <ReadOnlyValue label="Email" value={text(school.email)} />
        <ReadOnlyValue label="Last login" value={lastLogin(school.lastLogin)} />
      </FormGrid>
      <div>
        <KitButton kind="ghost" onClick={() => void reset.resetApp()}>
          Sign out
        </KitButton>
      </div>
      <SignOutPrompt reset={reset} />
      <div className={styles.danger}>
        <h3 className={styles.dangerTitle}>Danger Zone</h3>
        <p className={styles.dangerText}>
          Deleting your account permanently removes all school data from the server. This cannot be
          undone.
        </p>
        {confirming ? (
          <>
            <KitField label='Type "DELETE" to confirm'>
              <KitInput
                placeholder="DELETE"
                value={typed}
                onChange={(e) => setTyped(e.target.value)}
              />
            </KitField>
            <FormActions>
              <KitButton
                kind="ghost"
                onClick={() => {
                  setConfirming(false);
                  setTyped('');
                }}
              >
                Cancel
              </KitButton>
              <KitButton kind="danger" onClick={() => void deleteAccount()}>
                Confirm delete
              </KitButton>
            </FormActions>
          </>
        ) : (
          <div>
            <KitButton kind="danger" onClick={() => setConfirming(true)}>
              Delete account
            </KitButton>
          </div>
        )}
      </div>
    </SettingsCard>
  );
}
