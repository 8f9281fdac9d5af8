// A name search over the people of a role, 250 ms after the last change of its inputs.
import { useEffect, useState } from 'react';
import { KitInput } from '@/ui/kit';
import { searchPeople, type FoundPerson } from '../model/peopleSearch';
import { Avatar } from './Avatar';
import styles from './community.module.css';
import { fullName } from '@tvh/common/naming/personName';

export const SEARCH_DELAY_MS = 250;

export function PeopleSearch({
  role,
  schoolId,
  placeholder,
  chosen,
  onToggle,
}: {
  role: string;
  schoolId: string | null;
  placeholder: string;
  chosen: ReadonlySet<string>;
  onToggle: (person: FoundPerson) => void;
}) {
  const [text, setText] = useState('');
  const [found, setFound] = useState<FoundPerson[] | null>(null);
  useEffect(() => {
    let current = true;
    const timer = setTimeout(() => {
      void searchPeople(role, schoolId, text)
        .then((people) => current && setFound(people))
        .catch(() => current && setFound([]));
    }, SEARCH_DELAY_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [role, schoolId, text]);
  return (
    <div className={styles.tally}>
      <KitInput
        type="search"
        aria-label={placeholder}
        placeholder={placeholder}
        value={text}
        onChange={(e) => setText(e.target.value)}
      />
      {found && found.length === 0 ? <p className={styles.muted}>No matches.</p> : null}
      <ul className={styles.list}>
        {(found ?? []).map((p) => (
          <li key={`${p.model}:${p.id}`}>
            <button
              type="button"
              className={`${styles.pickRow} ${chosen.has(p.id) ? styles.picked : ''}`}
              aria-pressed={chosen.has(p.id)}
              onClick={() => onToggle(p)}
            >
              <Avatar {...p} />
              <span className={styles.name}>{fullName(p)}</span>
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}
