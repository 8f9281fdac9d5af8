// One continuity incident: its checklist, what it affects and its log, with the actions that
// move it on. On the administrator's computer it works offline on the local copy; on a staff
// screen it asks the server.
import { ArrowLeft, FileDown, Pencil } from 'lucide-react';
import { useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import {
  CONTINUITY_PHASE_LABELS,
  CONTINUITY_STATUS_LABELS,
  CONTINUITY_STATUS_TONES,
  type ContinuityPhase,
} from '@tvh/common/config/continuity';
import { isTempId } from '@/db';
import type { ContinuityChecklistItem } from '@tvh/common/continuity/buildIncidentChecklist';
import { recoveryItemsLeft, type ContinuityIncident } from '@tvh/common/continuity/incidentModel';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { confirmAction, KitBadge, KitButton, KitPage, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { CoverPlanDialog, SaveToMemoryButton } from '@/ui/oversight';
import { useAppSelector } from '@/ui/store';
import { counted } from '@tvh/common/naming/counted';
import styles from './Continuity.module.css';
import { saveContinuityIncidentPdf } from './continuityIncidentPdf';
import { EditIncidentDialog } from './EditIncidentDialog';
import { affectedNames, IncidentAffected } from './IncidentAffected';
import { IncidentChecklist } from './IncidentChecklist';
import { IncidentLog } from './IncidentLog';
import { localDate, memoryBody } from './incidentPageRules';
import { TextEntryDialog } from './TextEntryDialog';
import { STORE, useContinuity } from './useContinuity';
import { useIncidentRoster } from './useIncidentRoster';

type Dialog =
  | { kind: 'note'; item: ContinuityChecklistItem }
  | { kind: 'item'; phase: ContinuityPhase }
  | { kind: 'close' }
  | { kind: 'edit' }
  | { kind: 'cover'; teacherId: string };

const NOT_FOUND = "That incident isn't on this computer.";
const OFFLINE_NOTE = ' · No connection: changes are kept on this computer.';

export function ContinuityIncidentPage({
  local = false,
  base,
  now = () => new Date(),
}: {
  local?: boolean;
  base: string;
  now?: () => Date;
}) {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const { incidents, loading, isOnline, canManage, actions, reload } = useContinuity({
    local,
    now,
  });
  // The first send gives the incident its server id: the address follows it, replacing the
  // history entry so "Back" never leads to the id that no longer exists.
  // The list is read again first, so the new address never shows "not on this computer".
  useFollowReplacedId(STORE, local ? id : null, (realId) => {
    void reload().then(() => navigate(`${base}/${realId}`, { replace: true }));
  });

  const incident = incidents.find((i) => i.id === id);
  if (!incident) {
    return (
      <KitPage title="School Continuity">
        <p className={styles.muted}>{loading ? 'Loading…' : NOT_FOUND}</p>
        {loading ? null : (
          <div className={styles.itemActions}>
            <KitButton kind="ghost" onClick={() => navigate(base)}>
              <ArrowLeft size={16} aria-hidden /> Back to incidents
            </KitButton>
          </div>
        )}
      </KitPage>
    );
  }
  return (
    <IncidentView
      incident={incident}
      local={local}
      base={base}
      isOnline={isOnline}
      canManage={canManage}
      actions={actions}
      today={() => localDate(now())}
    />
  );
}

function IncidentView({
  incident,
  local,
  base,
  isOnline,
  canManage,
  actions,
  today,
}: {
  incident: ContinuityIncident;
  local: boolean;
  base: string;
  isOnline: boolean;
  canManage: boolean;
  actions: ReturnType<typeof useContinuity>['actions'];
  today: () => string;
}) {
  const navigate = useNavigate();
  const notify = useNotify();
  const roster = useIncidentRoster(local);
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const schoolName = useAppSelector((s) => (s.school.school as { name?: string }).name ?? null);
  const closed = incident.status === 'CLOSED';
  const recovering = incident.status === 'RECOVERING';
  const editable = canManage && !closed;
  const names = affectedNames(incident, local, roster.sections, roster.staff);
  const left = recoveryItemsLeft(incident);
  const canPlanCover = local && !closed && isOnline && incident.kinds.includes('STAFF_SHORTAGE');

  const markOver = async () => {
    const sure = await confirmAction('Mark the incident over and start recovery?', {
      confirmLabel: 'Start recovery',
    });
    if (sure) await actions.setStatus(incident, 'RECOVERING');
  };

  const printRecord = async () => {
    try {
      await saveContinuityIncidentPdf(incident, {
        schoolName,
        names: { classes: names.classes, staff: names.staff.map((p) => p.name) },
      });
    } catch {
      notify('error', 'The PDF could not be made.');
    }
  };

  const hint = `${incident.kindLabels.join(', ')} · started ${formatDate(incident.startedAt, true)}${
    incident.startedByName ? ` by ${incident.startedByName}` : ''
  }`;

  return (
    <KitPage
      title={incident.title}
      hint={hint}
      actions={
        <>
          <KitButton kind="ghost" onClick={() => navigate(base)}>
            <ArrowLeft size={16} aria-hidden /> All incidents
          </KitButton>
          <KitButton kind="ghost" onClick={() => void printRecord()}>
            <FileDown size={16} aria-hidden /> PDF record
          </KitButton>
          {closed && !isTempId(incident.id) && isOnline ? (
            <SaveToMemoryButton
              about={{ model: 'ContinuityIncident', id: incident.id, label: incident.title }}
              defaults={{
                title: `Lesson from: ${incident.title}`,
                kind: 'LESSON_LEARNED',
                body: memoryBody(incident.summary),
              }}
            />
          ) : null}
          {editable && local ? (
            <KitButton kind="ghost" onClick={() => setDialog({ kind: 'edit' })}>
              <Pencil size={16} aria-hidden /> Edit
            </KitButton>
          ) : null}
          {canManage && incident.status === 'ACTIVE' ? (
            <KitButton kind="ghost" onClick={() => void markOver()}>
              Mark over
            </KitButton>
          ) : null}
          {editable ? (
            <KitButton
              kind={recovering ? 'primary' : 'ghost'}
              onClick={() => setDialog({ kind: 'close' })}
            >
              Close
            </KitButton>
          ) : null}
        </>
      }
    >
      <p className={styles.statusLine} data-testid="incident-status">
        <KitBadge tone={CONTINUITY_STATUS_TONES[incident.status]}>
          {CONTINUITY_STATUS_LABELS[incident.status] ?? incident.status}
        </KitBadge>
        {recovering ? <span> {counted(left, 'recovery item')} left</span> : null}
        {local && !isOnline ? <span>{OFFLINE_NOTE}</span> : null}
      </p>
      {incident.summary ? (
        <section className={styles.panel} aria-label="Summary">
          <h2 className={styles.sectionTitle}>Summary</h2>
          <p className={styles.summary}>{incident.summary}</p>
        </section>
      ) : null}
      <div className={styles.columns}>
        <div className={styles.column}>
          <IncidentChecklist
            checklist={incident.checklist}
            base={base}
            editable={editable}
            onTick={(item, done) => void actions.tick(incident, item.key, done)}
            onNote={(item) => setDialog({ kind: 'note', item })}
            onAddItem={(phase) => setDialog({ kind: 'item', phase })}
          />
        </div>
        <div className={styles.column}>
          <IncidentAffected
            names={names}
            devices={incident.affected.devices}
            canPlanCover={canPlanCover}
            onPlanCover={(teacherId) => setDialog({ kind: 'cover', teacherId })}
          />
          <IncidentLog
            log={incident.log}
            open={!closed}
            canManage={canManage}
            local={local}
            onAdd={(text, kind) => actions.addNote(incident, text, kind)}
          />
        </div>
      </div>
      {dialog?.kind === 'note' ? (
        <TextEntryDialog
          title="Note on this item"
          label="Note"
          intro={<p className={styles.line}>{dialog.item.label}</p>}
          initial={dialog.item.note ?? ''}
          maxLength={1000}
          rows={3}
          allowBlank
          onSave={(text) => {
            // Ticked or not as it stands now, not as it was when the dialog opened.
            const current = incident.checklist.find((i) => i.key === dialog.item.key);
            return actions.tick(incident, dialog.item.key, current?.done ?? false, text || null);
          }}
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'item' ? (
        <TextEntryDialog
          title={`Add an item: ${CONTINUITY_PHASE_LABELS[dialog.phase]}`}
          label="Item"
          maxLength={300}
          onSave={(text) => actions.addItem(incident, text, dialog.phase)}
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'close' ? (
        <TextEntryDialog
          title="Close the incident"
          saveLabel="Close incident"
          label="Summary"
          hint="What happened, what was done, and what the school will do differently next time. Kept with the record."
          intro={
            left > 0 ? (
              <p className={styles.line}>
                {counted(left, 'recovery item')} {left === 1 ? 'is' : 'are'} not ticked. You can
                still close it.
              </p>
            ) : null
          }
          initial={incident.summary ?? ''}
          maxLength={5000}
          rows={6}
          onSave={(text) => actions.setStatus(incident, 'CLOSED', text)}
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'edit' ? (
        <EditIncidentDialog
          incident={incident}
          sections={roster.sections}
          staff={roster.staff}
          update={actions.update}
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'cover' ? (
        <CoverPlanDialog
          source={{ teacherId: dialog.teacherId, date: today() }}
          onClose={() => setDialog(null)}
        />
      ) : null}
    </KitPage>
  );
}
