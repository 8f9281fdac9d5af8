// Password change with the local database re-keyed to the new password. The server holds the
// password; this computer's data must follow it, or the next offline unlock would need the old one.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { DB } from '@/db';
import type { PasswordUpdateAnswer, PasswordUpdateVariables } from '@/sync/answers.generated';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadingLine } from '@/ui/kit/useLoadingLine';
import { useNotify } from '@/ui/kit/useNotify';
import { PASSWORD_UPDATE } from '../api/settingsDocuments';
import { TEACHER_PASSWORD_UPDATE } from '../api/teacherSettingsDocuments';
import { SAVING_LINE } from './useSavingLine';

export const MIN_NEW_PASSWORD = 8;

export interface PasswordFields {
  currentPassword: string;
  newPassword: string;
  confirmPassword: string;
}

const EMPTY: PasswordFields = { currentPassword: '', newPassword: '', confirmPassword: '' };

/** The first problem with the fields, or null. */
export function passwordProblem(f: PasswordFields): string | null {
  if (!f.currentPassword || !f.newPassword || !f.confirmPassword) return 'All fields are required';
  if (f.newPassword.length < MIN_NEW_PASSWORD)
    return `New password must be at least ${MIN_NEW_PASSWORD} characters`;
  if (f.newPassword !== f.confirmPassword) return 'Passwords do not match';
  return null;
}

export const rotationFailedText = (message: string) =>
  `Password changed on the server, but this computer still unlocks with your old password (${message}).`;

const messageOf = (err: unknown) =>
  err instanceof Error ? err.message : String((err as { message?: unknown })?.message ?? err);

type Client = Parameters<typeof mutateOrThrow>[0];
type PasswordInput = PasswordUpdateVariables['input'];
type PasswordAnswer = PasswordUpdateAnswer['passwordUpdate'];
const NO_CACHE = { fetchPolicy: 'no-cache' } as const;

/** Whose password the form changes: how it is sent, and how the work is shown. */
export interface PasswordMutation {
  /** Sends the change; the server's answer to it. */
  send: (client: Client, input: PasswordInput) => Promise<PasswordAnswer>;
  loadingLine: string;
  logPrefix: string;
}

export const ADMIN_PASSWORD: PasswordMutation = {
  send: async (client, input) =>
    (await mutateOrThrow(client, PASSWORD_UPDATE, { input }, NO_CACHE)).passwordUpdate,
  loadingLine: SAVING_LINE,
  logPrefix: '[Settings]',
};

export const TEACHER_PASSWORD: PasswordMutation = {
  send: async (client, input) =>
    (await mutateOrThrow(client, TEACHER_PASSWORD_UPDATE, { input }, NO_CACHE))
      .teacherPasswordUpdate,
  loadingLine: 'Updating password…',
  logPrefix: '[TeacherSettings]',
};

interface Rekeyer {
  rotateKeys(newPassword: string, userId: string): Promise<unknown>;
}

export function usePasswordChange(
  userId: string | null,
  mutation: PasswordMutation = ADMIN_PASSWORD,
  db: Rekeyer = DB,
) {
  const client = useApolloClient();
  const notify = useNotify();
  const underLine = useLoadingLine();
  const [fields, setFields] = useState<PasswordFields>(EMPTY);
  const [message, setMessage] = useState('');
  const [busy, setBusy] = useState(false);

  const set = useCallback(
    (key: keyof PasswordFields, value: string) => setFields((f) => ({ ...f, [key]: value })),
    [],
  );

  const submit = useCallback(async () => {
    setMessage('');
    const problem = passwordProblem(fields);
    if (problem) return setMessage(problem);
    setBusy(true);
    try {
      await underLine(mutation.loadingLine, async () => {
        let answer: PasswordAnswer;
        try {
          answer = await mutation.send(client, {
            currentPassword: fields.currentPassword,
            newPassword: fields.newPassword,
          });
        } catch (err) {
          setMessage(messageOf(err) || 'Password change failed');
          return;
        }
        if (answer?.success !== true) {
          setMessage(answer?.message || 'Password change failed');
          return;
        }
        try {
          if (!userId) throw new Error('no signed-in user');
          await db.rotateKeys(fields.newPassword, userId);
        } catch (err) {
          console.error(`${mutation.logPrefix} rotateKeys failed:`, messageOf(err));
          setFields(EMPTY);
          notify('error', rotationFailedText(messageOf(err)));
          return;
        }
        setFields(EMPTY);
        notify('success', 'Password changed successfully');
      });
    } finally {
      setBusy(false);
    }
  }, [client, db, fields, mutation, notify, underLine, userId]);

  return { fields, set, message, busy, submit };
}
