import { counted } from '@tvh/common/naming/counted';
import { useMemo, useState } from 'react';
import { KitButton } from '@/ui/kit/KitButton';
import { KitPage } from '@/ui/kit/KitPage';
import { figureOnceRead } from '@/ui/kit/figureOnceRead';
import { NewSessionDialog } from './NewSessionDialog';
import { SessionCard } from './SessionCard';
import type { Session } from './sessionModel';
import { useSessionManager } from './useSessionManager';
import { SearchBar } from '@/ui/components/SearchBar';
import styles from './SessionsPage.module.css';

function matches(session: Session, text: string): boolean {
  const needle = text.trim().toLowerCase();
  if (!needle) return true;
  return (
    String(session.year ?? '').includes(needle) ||
    session.description.toLowerCase().includes(needle)
  );
}

export function SessionsPage() {
  const manager = useSessionManager();
  const [search, setSearch] = useState('');
  const [creating, setCreating] = useState(false);
  const shown = useMemo(
    () => manager.drafts.filter((s) => matches(s, search)),
    [manager.drafts, search],
  );
  const storedById = useMemo(
    () => new Map(manager.storedSessions.map((s) => [s.id, s])),
    [manager.storedSessions],
  );

  return (
    <KitPage
      title="Academic Sessions"
      hint="Manage sessions, terms, and continuous assessment structures"
      actions={
        <>
          <KitButton kind="ghost" onClick={() => void manager.load()} busy={manager.loading}>
            Refresh
          </KitButton>
          <KitButton onClick={() => setCreating(true)}>+ New Session</KitButton>
        </>
      }
    >
      <SearchBar
        label="Search sessions"
        placeholder="Search by year or description…"
        value={search}
        onChange={setSearch}
        count={figureOnceRead(
          manager.loaded || manager.drafts.length > 0,
          counted(shown.length, 'session'),
        )}
      />

      {manager.loading && manager.drafts.length === 0 ? (
        <p className={styles.empty}>Loading sessions…</p>
      ) : shown.length === 0 ? (
        <p className={styles.empty}>{manager.loadError ?? 'No sessions found'}</p>
      ) : (
        <div className={styles.list}>
          {shown.map((session) => (
            <SessionCard
              key={session.id}
              session={session}
              stored={storedById.get(session.id)}
              onEdit={(change) => manager.editSession(session.id, change)}
              onActivate={() => manager.activate(session.id)}
              onSave={() => manager.saveSession(session)}
              onSaveDescription={(text) => manager.saveDescription(session.id, text)}
              onDelete={() => manager.deleteSession(session.id)}
              onSaveTerm={(i, term) => manager.saveTerm(session.id, i, term)}
              onDeleteTerm={(i) => manager.deleteTerm(session.id, i)}
            />
          ))}
        </div>
      )}

      {creating ? (
        <NewSessionDialog
          school={manager.school}
          onClose={() => setCreating(false)}
          onCreate={async (input) => {
            if (await manager.createSession(input)) setCreating(false);
          }}
        />
      ) : null}
    </KitPage>
  );
}
