// Type-ahead over the school's staff and students, always asking the server (a person added a
// minute ago on another computer must be findable).
import { useApolloClient } from '@apollo/client';
import { useEffect, useRef, useState } from 'react';
import { SCHOOL_PEOPLE } from '../../sync/operations';
import { browserTimers, type Timers } from '../../sync/timers';
import { KitInput } from './KitControls';
import styles from './PersonPicker.module.css';

export interface PickedPerson {
  id: string;
  kind: 'STAFF' | 'STUDENT' | string;
  name: string;
  detail?: string | null;
}

export interface PersonPickerProps {
  kind?: string | null;
  value?: PickedPerson | null;
  onChange: (person: PickedPerson | null) => void;
  placeholder?: string;
  timers?: Timers;
}

export const SEARCH_DELAY_MS = 300;

type Search = { text: string; people: PickedPerson[] | null; searching: boolean };

export function PersonPicker({
  kind = null,
  value = null,
  onChange,
  placeholder = 'Type a name or student ID',
  timers = browserTimers,
}: PersonPickerProps) {
  const client = useApolloClient();
  const [text, setText] = useState('');
  const [search, setSearch] = useState<Search>({ text: '', people: null, searching: false });
  const asked = useRef(0);
  const trimmed = text.trim();

  useEffect(() => {
    if (value || trimmed.length < 2) return;
    const handle = timers.setTimeout(() => {
      const ticket = ++asked.current;
      setSearch((s) => ({ ...s, searching: true }));
      client
        .query<{ schoolPeople: PickedPerson[] | null }>({
          query: SCHOOL_PEOPLE,
          variables: { search: trimmed, kind: kind ?? null },
          fetchPolicy: 'network-only',
        })
        .then(
          (result) => result.data?.schoolPeople ?? [],
          () => [] as PickedPerson[],
        )
        .then((people) => {
          // Only the answer to the latest question counts.
          if (ticket === asked.current) setSearch({ text: trimmed, people, searching: false });
        });
    }, SEARCH_DELAY_MS);
    return () => timers.clearTimeout(handle);
  }, [client, kind, trimmed, value, timers]);

  if (value) {
    return (
      <div className={styles.chosen}>
        <div className={styles.chosenText}>
          <strong>{value.name}</strong>
          {value.detail ? <span className={styles.detail}>{value.detail}</span> : null}
        </div>
        <button type="button" className={styles.link} onClick={() => onChange(null)}>
          Change
        </button>
      </div>
    );
  }

  const shown = search.text === trimmed ? search.people : null;
  return (
    <div className={styles.picker}>
      <KitInput
        type="text"
        value={text}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(e) => setText(e.target.value)}
      />
      {trimmed.length >= 2 ? (
        <div className={styles.results}>
          {shown === null ? (
            search.searching ? (
              <p className={styles.note}>Searching…</p>
            ) : null
          ) : shown.length === 0 ? (
            <p className={styles.note}>No one found.</p>
          ) : (
            shown.map((person) => (
              <button
                key={`${person.kind}:${person.id}`}
                type="button"
                className={styles.option}
                onClick={() => {
                  setText('');
                  onChange(person);
                }}
              >
                <strong>{person.name}</strong>
                <span className={styles.detail}>
                  {person.kind === 'STAFF' ? 'Staff' : 'Student'}
                  {person.detail ? ` · ${person.detail}` : ''}
                </span>
              </button>
            ))
          )}
        </div>
      ) : null}
    </div>
  );
}
