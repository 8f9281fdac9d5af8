// School Memory: what the school decided and learned, searched and read from the server, with
// the problems that came back more than once.
import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { browserTimers, type Timers } from '@/sync/timers';
import { KitBadge, KitButton, KitField, KitInput, KitPage, KitSelect, KitTabs } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  kindLabelOf,
  MEMORY_KIND_LABELS,
  MemoryEntryDialog,
  MemoryEntryView,
  useMemoryAccess,
  type MemoryDefaults,
  type MemoryEntry,
  type MemoryThread,
  type MemoryThreadSummary,
} from '@/ui/oversight';
import { MemoryThreadView } from './MemoryThreadView';
import { useMemoryLists } from './useMemoryLists';
import styles from './SchoolMemory.module.css';

type Tab = 'entries' | 'threads';

/** A new entry's form: its defaults and, from a thread, the thread it joins. */
interface NewEntry {
  defaults: MemoryDefaults;
  threadKey: string | null;
}

export function threadLine(t: MemoryThreadSummary): string {
  return (
    `${counted(t.count, 'entry', 'entries')} (${counted(t.occurrences, 'time', 'times')} it happened, ` +
    `${counted(t.tried, 'thing', 'things')} tried) · ${formatDate(t.firstAt)} to ${formatDate(t.lastAt)}`
  );
}

function EntryRow({ entry, onOpen }: { entry: MemoryEntry; onOpen: () => void }) {
  return (
    <li>
      <button
        type="button"
        className={`${styles.entry} ${entry.pinned ? styles.pinned : ''}`}
        onClick={onOpen}
      >
        <span className={styles.entryLine}>
          <KitBadge tone="info">{entry.kindLabel ?? kindLabelOf(entry.kind)}</KitBadge>
          {formatDate(entry.occurredAt)} · {entry.author?.name ?? 'School records'}
          {entry.collected ? " · from the school's records" : ''}
        </span>
        <strong className={styles.entryTitle}>{entry.title}</strong>
        {entry.excerpt ? <span className={styles.muted}>{entry.excerpt}</span> : null}
        {entry.result ? <span>How it turned out: {entry.result}</span> : null}
      </button>
    </li>
  );
}

function EntryList({
  entries,
  filtered,
  onOpen,
}: {
  entries: { items: MemoryEntry[] | null; loading: boolean; error: string | null };
  filtered: boolean;
  onOpen: (entry: MemoryEntry) => void;
}) {
  if (entries.error) return <p className={styles.error}>{entries.error}</p>;
  const items = entries.items;
  if (!items) return entries.loading ? <p className={styles.muted}>Loading…</p> : null;
  if (!items.length)
    return (
      <p className={styles.muted}>
        {filtered ? 'Nothing matches.' : 'Nothing in School Memory yet.'}
      </p>
    );
  const pinned = items.filter((e) => e.pinned);
  const others = items.filter((e) => !e.pinned);
  const list = (group: MemoryEntry[], label: string) => (
    <ul className={styles.entries} aria-label={label}>
      {group.map((entry) => (
        <EntryRow key={entry.id} entry={entry} onOpen={() => onOpen(entry)} />
      ))}
    </ul>
  );
  if (!pinned.length) return list(others, 'Entries');
  return (
    <>
      <h2 className={styles.heading}>Read this first</h2>
      {list(pinned, 'Read this first')}
      <h2 className={styles.heading}>Everything else</h2>
      {list(others, 'Everything else')}
    </>
  );
}

export function SchoolMemoryPage({ timers = browserTimers }: { timers?: Timers }) {
  const { access, error: accessError } = useMemoryAccess();
  const lists = useMemoryLists(access !== null, timers);
  const [tab, setTab] = useState<Tab>('entries');
  const [threadKey, setThreadKey] = useState<string | null>(null);
  const [threadVersion, setThreadVersion] = useState(0);
  const [open, setOpen] = useState<MemoryEntry | null>(null);
  const [writing, setWriting] = useState<NewEntry | null>(null);
  const isLead = access?.isLead ?? false;

  const afterChange = () => {
    lists.reloadAll();
    setThreadVersion((v) => v + 1);
  };

  const changeTab = (next: Tab) => {
    setTab(next);
    setThreadKey(null);
  };

  const { query } = lists;
  const filtered = !!(query.search || query.kind || query.tag);
  const threadsTab = lists.threads.length
    ? `Recurring problems (${lists.threads.length})`
    : 'Recurring problems';

  let body;
  if (accessError) body = <p className={styles.error}>{accessError}</p>;
  else if (!access) body = <p className={styles.muted}>Loading…</p>;
  else if (tab === 'entries')
    body = (
      <>
        <div className={styles.filters}>
          <KitField label="Search">
            <KitInput
              placeholder="Search titles, text and tags"
              value={lists.searchText}
              onChange={(e) => lists.setSearchText(e.target.value)}
            />
          </KitField>
          <KitField label="Kind">
            <KitSelect
              placeholder="Every kind"
              value={query.kind}
              options={MEMORY_KIND_LABELS}
              onChange={(e) => lists.setKind(e.target.value)}
            />
          </KitField>
          <KitField label="Tag">
            <KitSelect
              placeholder="Every tag"
              value={query.tag}
              options={lists.tags.map((t) => [t, t] as const)}
              onChange={(e) => lists.setTag(e.target.value)}
            />
          </KitField>
        </div>
        <EntryList entries={lists.entries} filtered={filtered} onOpen={setOpen} />
      </>
    );
  else if (threadKey)
    body = (
      <MemoryThreadView
        threadKey={threadKey}
        version={threadVersion}
        onBack={() => setThreadKey(null)}
        onOpen={setOpen}
        onAddTried={(thread: MemoryThread | null) =>
          setWriting({
            defaults: { kind: 'INTERVENTION', title: thread ? `Tried for: ${thread.title}` : '' },
            threadKey,
          })
        }
      />
    );
  else if (!lists.threads.length)
    body = <p className={styles.muted}>Nothing has come back more than once yet.</p>;
  else
    body = (
      <ul className={styles.entries} aria-label="Recurring problems">
        {lists.threads.map((t) => (
          <li key={t.key}>
            <button type="button" className={styles.entry} onClick={() => setThreadKey(t.key)}>
              <strong className={styles.entryTitle}>{t.title}</strong>
              <span className={styles.muted}>{threadLine(t)}</span>
              {t.latestResult ? <span>Latest result: {t.latestResult}</span> : null}
            </button>
          </li>
        ))}
      </ul>
    );

  return (
    <KitPage
      title="School Memory"
      hint="Decisions, lessons learned, problems that come back, what was tried and how it turned out, kept when staff move on. Entries come from records the school closed and from what staff write."
      actions={
        access ? (
          <KitButton onClick={() => setWriting({ defaults: {}, threadKey: null })}>
            Write an entry
          </KitButton>
        ) : null
      }
    >
      {access ? (
        <KitTabs
          tabs={[
            ['entries', 'Entries'],
            ['threads', threadsTab],
          ]}
          value={tab}
          onChange={changeTab}
        />
      ) : null}
      {body}
      {open ? (
        <MemoryEntryView
          entry={open}
          isLead={isLead}
          onClose={() => setOpen(null)}
          onChanged={(changed) => {
            setOpen(changed);
            afterChange();
          }}
          onThread={(key) => {
            setOpen(null);
            setTab('threads');
            setThreadKey(key);
          }}
        />
      ) : null}
      {writing ? (
        <MemoryEntryDialog
          defaults={writing.defaults}
          threadKey={writing.threadKey}
          isLead={isLead}
          onClose={() => setWriting(null)}
          onSaved={() => {
            setWriting(null);
            afterChange();
          }}
        />
      ) : null}
    </KitPage>
  );
}
