// The week editor's topic field: a search of the school's library 300 ms after the last key,
// and a last row that adds the typed text as a new topic when the library has no such title.
import { useEffect, useRef, useState } from 'react';
import { KitBadge, KitInput } from '@/ui/kit';
import type { TopicRef } from '../scheme/schemeModel';
import styles from './Scheme.module.css';

export const TOPIC_SEARCH_DELAY_MS = 300;

export interface TopicSearchProps {
  label: string;
  value: TopicRef | null;
  disabled: boolean;
  /** False when the scheme has no subject or class grade to search in. */
  canSearch: boolean;
  search: (text: string) => Promise<TopicRef[]>;
  create: (title: string) => Promise<TopicRef | null>;
  onPick: (topic: TopicRef) => void;
}

export function TopicSearch({
  label,
  value,
  disabled,
  canSearch,
  search,
  create,
  onPick,
}: TopicSearchProps) {
  const [text, setText] = useState(value?.title ?? '');
  const [open, setOpen] = useState(false);
  const [results, setResults] = useState<TopicRef[] | null>(null);
  const [adding, setAdding] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const asked = useRef(0);
  const typed = useRef(false);
  // The page hands a new search function on every drawing (a sync landing, a lock taken);
  // only new text searches again, or the results shown would blink back to "Searching…".
  const searchNow = useRef(search);
  searchNow.current = search;

  useEffect(() => {
    if (!open || !typed.current || !canSearch) return;
    const n = ++asked.current;
    setResults(null);
    const timer = setTimeout(() => {
      searchNow
        .current(text)
        .then((found) => {
          if (n === asked.current) setResults(found);
        })
        .catch(() => {
          if (n === asked.current) setResults([]);
        });
    }, TOPIC_SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [text, open, canSearch]);

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      if (box.current && !box.current.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, []);

  const trimmed = text.trim();
  const offerAdd =
    trimmed !== '' &&
    results !== null &&
    !results.some((t) => t.title.toLowerCase() === trimmed.toLowerCase());

  const pick = (topic: TopicRef) => {
    setText(topic.title);
    setOpen(false);
    onPick(topic);
  };

  return (
    <div className={styles.search} ref={box}>
      <KitInput
        aria-label={label}
        value={text}
        disabled={disabled || !canSearch}
        placeholder={canSearch ? 'Search or add a topic…' : 'Pick a subject first'}
        onFocus={() => setOpen(true)}
        onChange={(e) => {
          typed.current = true;
          setOpen(true);
          setText(e.target.value);
        }}
      />
      {open && typed.current && canSearch ? (
        <ul className={styles.results} aria-label="Topics found">
          {results === null ? <li className={styles.muted}>Searching…</li> : null}
          {results?.length === 0 ? <li className={styles.muted}>No topics found</li> : null}
          {(results ?? []).map((t) => (
            <li key={t.id}>
              <button type="button" className={styles.result} onClick={() => pick(t)}>
                <span>{t.title}</span>
                {t.status === 'PENDING_REVIEW' ? <KitBadge tone="warn">Pending</KitBadge> : null}
              </button>
            </li>
          ))}
          {offerAdd ? (
            <li>
              <button
                type="button"
                className={styles.result}
                disabled={adding}
                onClick={() => {
                  setAdding(true);
                  void create(trimmed)
                    .then((made) => {
                      if (made) pick(made);
                    })
                    .finally(() => setAdding(false));
                }}
              >
                {adding ? 'Adding…' : `+ Add New Topic "${trimmed}"`}
              </button>
            </li>
          ) : null}
        </ul>
      ) : null}
    </div>
  );
}
