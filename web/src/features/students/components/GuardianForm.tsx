// The guardians of a student: a small form that adds one at a time, and the list so far.
import { useId, useState } from 'react';
import { FieldError, KitButton, KitField, KitInput, KitRow } from '@/ui/kit';
import type { GuardianValues } from '../studentForm';
import styles from './StudentForm.module.css';

const EMPTY: GuardianValues = { name: '', email: '', phone: '', address: '', relationship: '' };

// The fewest characters each required field takes (the e-mail is optional), in the form's order.
const REQUIRED: ReadonlyArray<[keyof GuardianValues, string, number]> = [
  ['name', 'Full Name', 3],
  ['relationship', 'Relationship', 3],
  ['phone', 'Phone number', 10],
  ['address', 'Full address', 5],
];

export interface GuardianProblem {
  field: keyof GuardianValues;
  message: string;
}

/** Why the guardian cannot be added yet, one line per field; none when it can. */
export function guardianProblems(g: GuardianValues): GuardianProblem[] {
  return REQUIRED.filter(([field, , least]) => g[field].trim().length < least).map(
    ([field, label, least]) => ({
      field,
      message: `${label}: enter at least ${least} characters`,
    }),
  );
}

export function GuardianForm({
  guardians,
  onChange,
  missing,
}: {
  guardians: GuardianValues[];
  onChange: (guardians: GuardianValues[]) => void;
  /** The form's refusal for want of a guardian: told here, on the first field to fill. */
  missing?: string;
}) {
  const missingId = useId();
  const [draft, setDraft] = useState<GuardianValues>(EMPTY);
  // Set by a refused press and kept up to date as the fields are mended.
  const [refused, setRefused] = useState(false);
  const problems = refused ? guardianProblems(draft) : [];
  const set = (key: keyof GuardianValues) => (e: { target: { value: string } }) =>
    setDraft((d) => ({ ...d, [key]: e.target.value }));
  const invalid = (key: keyof GuardianValues) =>
    problems.some((p) => p.field === key) ? true : undefined;
  const add = () => {
    // A press is always answered: with the guardian in the list, or with what is still missing.
    if (guardianProblems(draft).length > 0) {
      setRefused(true);
      return;
    }
    const trimmed = Object.fromEntries(
      Object.entries(draft).map(([k, v]) => [k, v.trim()]),
    ) as unknown as GuardianValues;
    onChange([...guardians, trimmed]);
    setDraft(EMPTY);
    setRefused(false);
  };
  return (
    <div
      className={styles.guardians}
      // Enter in a guardian's field adds the guardian: it must not send the whole student form
      // and leave the guardian being typed behind.
      onKeyDown={(e) => {
        if (e.key === 'Enter' && (e.target as HTMLElement).tagName === 'INPUT') {
          e.preventDefault();
          add();
        }
      }}
    >
      <KitRow>
        <KitField label="Full Name">
          <KitInput
            value={draft.name}
            onChange={set('name')}
            aria-invalid={invalid('name') ?? (missing ? true : undefined)}
            aria-describedby={missing ? missingId : undefined}
          />
        </KitField>
        <KitField label="Email">
          <KitInput
            type="email"
            value={draft.email}
            onChange={set('email')}
            aria-invalid={invalid('email')}
          />
        </KitField>
        <KitField label="Relationship">
          <KitInput
            value={draft.relationship}
            onChange={set('relationship')}
            aria-invalid={invalid('relationship')}
          />
        </KitField>
      </KitRow>
      <KitRow>
        <KitField label="Phone number">
          <KitInput
            type="tel"
            value={draft.phone}
            onChange={set('phone')}
            aria-invalid={invalid('phone')}
          />
        </KitField>
        <KitField label="Full address">
          <KitInput
            value={draft.address}
            onChange={set('address')}
            aria-invalid={invalid('address')}
          />
        </KitField>
      </KitRow>
      {missing ? <FieldError id={missingId}>{missing}</FieldError> : null}
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={add}>
          Add
        </KitButton>
      </div>
      {problems.length ? (
        <ul role="alert" className={styles.guardianRefusal}>
          {problems.map((p) => (
            <li key={p.field}>{p.message}</li>
          ))}
        </ul>
      ) : null}
      {guardians.length ? (
        <ul className={styles.guardianList}>
          {guardians.map((g, i) => (
            <li key={i} className={styles.guardian}>
              <div className={styles.guardianHead}>
                <strong>{`Guardian ${i + 1}`}</strong>
                <KitButton
                  kind="ghost"
                  onClick={() => onChange(guardians.filter((_, j) => j !== i))}
                >
                  Remove
                </KitButton>
              </div>
              <dl className={styles.guardianFacts}>
                <dt>Name</dt>
                <dd>{g.name}</dd>
                <dt>Email</dt>
                <dd>{g.email || '—'}</dd>
                <dt>Phone</dt>
                <dd>{g.phone}</dd>
                <dt>Address</dt>
                <dd>{g.address}</dd>
                <dt>Relationship</dt>
                <dd>{g.relationship}</dd>
              </dl>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
