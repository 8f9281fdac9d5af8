// The meet's events by kind, the form that adds or edits one, and the panel of an opened event.
import { useState } from 'react';
import { KitButton, KitTable, KitTabs } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { EventForm } from './EventForm';
import { EventPanel } from './EventPanel';
import { useSportsMeet } from './SportsMeetProvider';
import { MeetPage, OperatorsOnly, StatusPill } from './sportsPieces';
import { EVENT_GENDER, EVENT_KIND, EVENT_STATUS, labelOf, type SportsEvent } from './sportsModel';
import styles from './sports.module.css';

const KIND_TABS = [['ALL', 'All'], ...EVENT_KIND] as const;

export function MeetEventsPage() {
  const { meet, access } = useSportsMeet();
  const [kind, setKind] = useState<string>('ALL');
  const [form, setForm] = useState<'new' | 'edit' | null>(null);
  const [openId, setOpenId] = useState<string | null>(null);
  const events = (meet?.events ?? []).filter((e) => kind === 'ALL' || e.category === kind);
  const opened = meet?.events.find((e) => e.id === openId) ?? null;
  return (
    <MeetPage
      title="Events"
      actions={
        access.canOperate ? <KitButton onClick={() => setForm('new')}>Add event</KitButton> : null
      }
    >
      <OperatorsOnly what="add events or entries">{null}</OperatorsOnly>
      {form ? (
        <EventForm event={form === 'edit' ? opened : null} onDone={() => setForm(null)} />
      ) : null}
      <KitTabs tabs={KIND_TABS} value={kind} onChange={setKind} />
      <KitTable
        rows={events}
        empty={`No events ${kind === 'ALL' ? 'yet' : 'of this kind'}.`}
        columns={[
          {
            head: 'Event',
            cell: (e: SportsEvent) => (
              <button type="button" className={styles.row} onClick={() => setOpenId(e.id)}>
                <strong>{e.name}</strong>
                {e.division ? ` · ${e.division}` : ''}
              </button>
            ),
          },
          { head: 'Kind', cell: (e) => labelOf(EVENT_KIND, e.category) },
          { head: 'For', cell: (e) => labelOf(EVENT_GENDER, e.gender) },
          { head: 'Time', cell: (e) => (e.scheduledTime ? formatDate(e.scheduledTime, true) : '') },
          { head: 'Entered', cell: (e) => e.entryCount },
          { head: 'Results', cell: (e) => e.resultCount },
          { head: 'Status', cell: (e) => <StatusPill status={e.status} labels={EVENT_STATUS} /> },
        ]}
      />
      <p className={styles.muted}>Click an event to see and manage who is entered.</p>
      {opened ? (
        <EventPanel event={opened} onEdit={() => setForm('edit')} onClose={() => setOpenId(null)} />
      ) : null}
    </MeetPage>
  );
}
