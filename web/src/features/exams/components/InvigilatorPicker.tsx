// The paper's invigilators: chosen teachers as chips, more found by name.
import { X } from 'lucide-react';
import { useState } from 'react';
import { KitInput } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import styles from './InvigilatorPicker.module.css';

export interface Teacher {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
}

const nameOf = (t: Teacher) =>
  titleCase([t.firstName, t.lastName].filter(Boolean).join(' ')) || `Teacher ${t.id}`;

export function InvigilatorPicker({
  teachers,
  chosen,
  onChange,
}: {
  teachers: readonly Teacher[];
  chosen: readonly Teacher[];
  onChange: (next: Teacher[]) => void;
}) {
  const [search, setSearch] = useState('');
  const text = search.trim().toLowerCase();
  const ids = new Set(chosen.map((t) => t.id));
  const found = text
    ? teachers.filter(
        (t) =>
          String(t.firstName ?? '')
            .toLowerCase()
            .includes(text) ||
          String(t.lastName ?? '')
            .toLowerCase()
            .includes(text),
      )
    : [];
  const toggle = (t: Teacher) =>
    onChange(ids.has(t.id) ? chosen.filter((c) => c.id !== t.id) : [...chosen, t]);
  return (
    <div className={styles.picker}>
      <span className={styles.label}>Invigilators</span>
      <ul className={styles.chips}>
        {chosen.map((t) => (
          <li key={t.id} className={styles.chip}>
            {nameOf(t)}
            <button
              type="button"
              className={styles.remove}
              aria-label={`Remove ${nameOf(t)}`}
              onClick={() => toggle(t)}
            >
              <X size={12} aria-hidden />
            </button>
          </li>
        ))}
      </ul>
      <KitInput
        aria-label="Search teachers"
        placeholder="Search teachers…"
        value={search}
        onChange={(e) => setSearch(e.target.value)}
      />
      {text ? (
        <ul className={styles.results}>
          {found.length === 0 ? <li className={styles.none}>No teachers found</li> : null}
          {found.map((t) => (
            <li key={t.id}>
              <button type="button" className={styles.result} onClick={() => toggle(t)}>
                {nameOf(t)} {ids.has(t.id) ? '✓' : ''}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
