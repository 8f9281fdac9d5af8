import { useState } from 'react';
import { KitButton } from '@/ui/kit/KitButton';
import { KitField } from '@/ui/kit/KitField';
import { KitInput } from '@/ui/kit/KitControls';
import {
  usePasswordChange,
  type PasswordFields,
  type PasswordMutation,
} from '../hooks/usePasswordChange';
import styles from './PasswordChange.module.css';

const FIELDS: ReadonlyArray<readonly [keyof PasswordFields, string, string]> = [
  ['currentPassword', 'Current password', 'current-password'],
  ['newPassword', 'New password', 'new-password'],
  ['confirmPassword', 'Confirm new password', 'new-password'],
];

function SecretInput({
  label,
  value,
  autoComplete,
  onChange,
}: {
  label: string;
  value: string;
  autoComplete: string;
  onChange: (v: string) => void;
}) {
  const [shown, setShown] = useState(false);
  return (
    <KitField label={label}>
      <span className={styles.secret}>
        <KitInput
          type={shown ? 'text' : 'password'}
          value={value}
          autoComplete={autoComplete}
          onChange={(e) => onChange(e.target.value)}
        />
        <button
          type="button"
          className={styles.eye}
          aria-label={shown ? `Hide ${label.toLowerCase()}` : `Show ${label.toLowerCase()}`}
          onClick={() => setShown((s) => !s)}
        >
          {shown ? 'Hide' : 'Show'}
        </button>
      </span>
    </KitField>
  );
}

export function PasswordChange({
  userId,
  mutation,
}: {
  /** Whose data this computer re-keys: the school's or the teacher's id. */
  userId: string | null;
  mutation?: PasswordMutation;
}) {
  const { fields, set, message, busy, submit } = usePasswordChange(userId, mutation);
  return (
    <form
      className={styles.form}
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
    >
      <h3 className={styles.title}>Change Password</h3>
      <div className={styles.fields}>
        {FIELDS.map(([key, label, autoComplete]) => (
          <SecretInput
            key={key}
            label={label}
            value={fields[key]}
            autoComplete={autoComplete}
            onChange={(v) => set(key, v)}
          />
        ))}
      </div>
      {message ? (
        <p role="alert" className={styles.message}>
          {message}
        </p>
      ) : null}
      <div className={styles.actions}>
        <KitButton onClick={() => void submit()} busy={busy}>
          Update Password
        </KitButton>
      </div>
    </form>
  );
}
