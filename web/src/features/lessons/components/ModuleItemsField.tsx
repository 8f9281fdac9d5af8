// A module's items in order, and the search that adds published content (or the author's
// own) to it.
import { useApolloClient } from '@apollo/client';
import { useEffect, useRef, useState } from 'react';
import { LEARNING_MODULE_ITEM_OPTIONS } from '../api/learningContentDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitField, KitInput } from '@/ui/kit';
import {
  MAX_MODULE_ITEMS,
  itemChoices,
  moveItem,
  typeLabel,
  type ContentForm,
  type ModuleItem,
} from '../learning/contentModel';
import styles from './LearningContent.module.css';

function useItemOptions(search: string) {
  const client = useApolloClient();
  const [options, setOptions] = useState<ModuleItem[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const asked = useRef(0);
  useEffect(() => {
    const n = ++asked.current;
    setLoading(true);
    const text = search.trim();
    queryOrThrow(client, LEARNING_MODULE_ITEM_OPTIONS, text ? { search: text } : {})
      .then((data) => {
        if (n !== asked.current) return;
        setOptions(data.myLearningContent.items);
        setError(null);
      })
      .catch((err: unknown) => {
        if (n === asked.current) setError(err instanceof Error ? err.message : String(err));
      })
      .finally(() => {
        if (n === asked.current) setLoading(false);
      });
  }, [client, search]);
  return { options, loading, error };
}

export function ModuleItemsField({
  form,
  selfId,
  onItems,
}: {
  form: ContentForm;
  selfId: string | null;
  onItems: (items: ModuleItem[]) => void;
}) {
  const [search, setSearch] = useState('');
  const found = useItemOptions(search);
  const items = form.moduleItems;
  const choices = itemChoices(found.options, form, selfId);
  const full = items.length >= MAX_MODULE_ITEMS;

  let results;
  if (found.error) results = <p className={styles.alert}>Couldn't load items: {found.error}</p>;
  else if (found.loading) results = <p className={styles.muted}>Loading…</p>;
  else if (choices.length === 0)
    results = (
      <p className={styles.muted}>{search.trim() ? 'Nothing matches.' : 'No more items to add.'}</p>
    );
  else
    results = (
      <ul className={styles.itemList} aria-label="Items to add">
        {choices.map((o) => (
          <li key={o.id} className={styles.itemRow}>
            <span>
              {o.title}
              <span className={styles.muted}>
                {' '}
                {typeLabel(o.type)}
                {o.isPublished ? '' : ' · draft'}
              </span>
            </span>
            <KitButton
              kind="ghost"
              disabled={full}
              aria-label={`Add ${o.title}`}
              onClick={() => onItems([...items, o])}
            >
              Add
            </KitButton>
          </li>
        ))}
      </ul>
    );

  return (
    <section className={styles.items} aria-label="Module items">
      <h3 className={styles.subhead}>Items in this module ({items.length})</h3>
      {items.length === 0 ? (
        <p className={styles.muted}>Nothing yet. Add items from the list below.</p>
      ) : (
        <ol className={styles.itemList} aria-label="Items in this module">
          {items.map((it, i) => (
            <li key={it.id} className={styles.itemRow}>
              <span>
                {i + 1}. {it.title}
                <span className={styles.muted}>
                  {' '}
                  {typeLabel(it.type)}
                  {it.isPublished ? '' : " · not published yet, students won't see it"}
                </span>
              </span>
              <span className={styles.actions}>
                <KitButton
                  kind="ghost"
                  aria-label={`Move ${it.title} up`}
                  title="Move up"
                  disabled={i === 0}
                  onClick={() => onItems(moveItem(items, i, -1))}
                >
                  ↑
                </KitButton>
                <KitButton
                  kind="ghost"
                  aria-label={`Move ${it.title} down`}
                  title="Move down"
                  disabled={i === items.length - 1}
                  onClick={() => onItems(moveItem(items, i, 1))}
                >
                  ↓
                </KitButton>
                <KitButton
                  kind="ghost"
                  aria-label={`Remove ${it.title}`}
                  onClick={() => onItems(items.filter((x) => x.id !== it.id))}
                >
                  Remove
                </KitButton>
              </span>
            </li>
          ))}
        </ol>
      )}
      <KitField label="Find items to add">
        <KitInput
          type="search"
          value={search}
          placeholder="Search books, videos, pictures, facts…"
          onChange={(e) => setSearch(e.target.value)}
        />
      </KitField>
      {results}
    </section>
  );
}
