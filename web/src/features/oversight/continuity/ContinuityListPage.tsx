import { Plus } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import {
  CONTINUITY_STATUS_LABELS,
  CONTINUITY_STATUS_TONES,
  isContinuityKind,
} from '@tvh/common/config/continuity';
import { recoveryItemsLeft, type ContinuityIncident } from '@tvh/common/continuity/incidentModel';
import { KitBadge, KitButton, KitPage, KitTable } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { counted } from '@tvh/common/naming/counted';
import styles from './Continuity.module.css';
import { StartIncidentDialog } from './StartIncidentDialog';
import { useContinuity } from './useContinuity';

const LOCAL_HINT =
  'For power cuts, no internet, staff shortages and broken devices. Works without a connection: changes are kept on this computer and sent when it is back online.';
const SERVER_HINT = 'For power cuts, no internet, staff shortages and broken devices.';

export function ContinuityListPage({ local = false, base }: { local?: boolean; base: string }) {
  const { incidents, loading, error, canManage, actions } = useContinuity({ local });
  const navigate = useNavigate();
  const location = useLocation();
  const [starting, setStarting] = useState<string[] | null>(null);

  // ?start=<kind> (the offline banner's link) opens the dialog once and leaves the address clean.
  useEffect(() => {
    const params = new URLSearchParams(location.search);
    const asked = params.get('start');
    if (asked === null || !canManage) return;
    setStarting(isContinuityKind(asked) ? [asked] : []);
    params.delete('start');
    const rest = params.toString();
    navigate({ pathname: location.pathname, search: rest ? `?${rest}` : '' }, { replace: true });
  }, [location.search, location.pathname, canManage, navigate]);

  const open = (id: string) => navigate(`${base}/${id}`);
  const going = incidents.filter((i) => i.status !== 'CLOSED');
  const closed = incidents.filter((i) => i.status === 'CLOSED');

  return (
    <KitPage
      title="School Continuity"
      hint={local ? LOCAL_HINT : SERVER_HINT}
      actions={
        canManage ? (
          <KitButton onClick={() => setStarting([])}>
            <Plus size={16} aria-hidden /> Start an incident
          </KitButton>
        ) : null
      }
    >
      <section className={styles.section}>
        <h2 className={styles.sectionTitle}>Going on now</h2>
        {going.length === 0 ? (
          <p className={styles.muted}>{loading ? 'Loading…' : 'Nothing is going on.'}</p>
        ) : (
          <div className={styles.cards}>
            {going.map((incident) => (
              <IncidentCard
                key={incident.id}
                incident={incident}
                onOpen={() => open(incident.id)}
              />
            ))}
          </div>
        )}
      </section>
      <section className={styles.section}>
        <h2 className={styles.sectionTitle}>History</h2>
        <KitTable<ContinuityIncident>
          rows={closed}
          rowKey="id"
          state={{ loading, error }}
          empty="No closed incidents yet."
          columns={[
            {
              head: 'Incident',
              cell: (i) => (
                <button type="button" className={styles.linkButton} onClick={() => open(i.id)}>
                  {i.title}
                </button>
              ),
            },
            { head: 'Kind', cell: (i) => i.kindLabels.join(', ') },
            { head: 'Started', cell: (i) => formatDate(i.startedAt, true) },
            { head: 'Closed', cell: (i) => formatDate(i.closedAt, true) },
            { head: 'Closed by', cell: (i) => i.closedByName ?? '' },
          ]}
        />
      </section>
      {starting && (
        <StartIncidentDialog
          initialKinds={starting}
          start={actions.start}
          onStarted={(id) => {
            setStarting(null);
            open(id);
          }}
          onClose={() => setStarting(null)}
        />
      )}
    </KitPage>
  );
}

function IncidentCard({ incident, onOpen }: { incident: ContinuityIncident; onOpen: () => void }) {
  const left = recoveryItemsLeft(incident);
  const recovering = incident.status === 'RECOVERING';
  return (
    <button
      type="button"
      className={`${styles.card} ${recovering ? styles.recovering : ''}`}
      onClick={onOpen}
    >
      <KitBadge tone={CONTINUITY_STATUS_TONES[incident.status]}>
        {CONTINUITY_STATUS_LABELS[incident.status] ?? incident.status}
      </KitBadge>
      <span className={styles.cardTitle}>{incident.title}</span>
      <span className={styles.muted}>Started {formatDate(incident.startedAt, true)}</span>
      {recovering && <span className={styles.muted}>{counted(left, 'recovery item')} left</span>}
    </button>
  );
}
