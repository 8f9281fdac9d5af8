// The guardians of a student: a small form that adds one at a time, and the list so far.
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitRow } from '../../../ui/kit';
import type { GuardianValues } from '../studentForm';
import styles from './StudentForm.module.css';

const EMPTY: GuardianValues = { name: '', email: '', phone: '', address: '', relationship: '' };

export function guardianProblem(g: GuardianValues): boolean {
  return (
    g.name.trim().length < 3 ||
    g.phone.trim().length < 10 ||
    g.address.trim().length < 5 ||
    g.relationship.trim().length < 3
  );
}

export function GuardianForm({
  guardians,
  onChange,
}: {
  guardians: GuardianValues[];
  onChange: (guardians: GuardianValues[]) => void;
}) {
  const [draft, setDraft] = useState<GuardianValues>(EMPTY);
  const set = (key: keyof GuardianValues) => (e: { target: { value: string } }) =>
    setDraft((d) => ({ ...d, [key]: e.target.value }));
  const add = () => {
    const trimmed = Object.fromEntries(
      Object.entries(draft).map(([k, v]) => [k, v.trim()]),
    ) as unknown as GuardianValues;
    onChange([...guardians, trimmed]);
    setDraft(EMPTY);
  };
  return (
    <div className={styles.guardians}>
      <KitRow>
        <KitField label="Full Name">
          <KitInput value={draft.name} onChange={set('name')} />
        </KitField>
        <KitField label="Email">
          <KitInput type="email" value={draft.email} onChange={set('email')} />
        </KitField>
        <KitField label="Relationship">
          <KitInput value={draft.relationship} onChange={set('relationship')} />
        </KitField>
      </KitRow>
      <KitRow>
        <KitField label="Phone number">
          <KitInput type="tel" value={draft.phone} onChange={set('phone')} />
        </KitField>
        <KitField label="Full address">
          <KitInput value={draft.address} onChange={set('address')} />
        </KitField>
      </KitRow>
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={add} disabled={guardianProblem(draft)}>
          Add
        </KitButton>
      </div>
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
