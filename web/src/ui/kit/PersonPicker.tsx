// Type-ahead over the school's staff and students, always asking the server (a person added a
// minute ago on another computer must be findable).
import { useApolloClient } from '@apollo/client';
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { SCHOOL_PEOPLE } from '../../sync/operations/people';
import { browserTimers, type Timers } from '../../sync/timers';
import { KitInput } from './KitControls';
import { fieldLabelId, KitField } from './KitField';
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
  /** The field's label, drawn above the picker and naming its input by id. */
  label?: ReactNode;
  timers?: Timers;
}

export const SEARCH_DELAY_MS = 300;

type Search = { text: string; people: PickedPerson[] | null; searching: boolean };

/**
 * The picker under its own field label. Never wrap the picker in a `<label>` (or a plain
 * `KitField`): a click on an option replaces the option list with the chosen person and its
 * "Change" button, and the label then passes that click on to "Change", undoing the pick.
 */
export function PersonPicker({ label, ...picker }: PersonPickerProps) {
  const inputId = useId();
  if (label === undefined) return <PickerBody {...picker} />;
  return (
    <KitField label={label} htmlFor={inputId}>
      <PickerBody {...picker} inputId={inputId} />
    </KitField>
  );
}

function PickerBody({
  kind = null,
  value = null,
  onChange,
  placeholder = 'Type a name or student ID',
  timers = browserTimers,
  inputId,
}: Omit<PersonPickerProps, 'label'> & { inputId?: string }) {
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
      <div
        className={styles.chosen}
        role="group"
        aria-labelledby={inputId ? fieldLabelId(inputId) : undefined}
      >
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
        id={inputId}
        value={text}
        placeholder={placeholder}
        // A labelled field names the input; a bare picker is named by its prompt.
        aria-label={inputId ? undefined : placeholder}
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
