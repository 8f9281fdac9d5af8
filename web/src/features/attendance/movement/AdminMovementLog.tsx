// "Staff Movement Log": every staff member's recorded movements, and the approvals.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { GET_SCHOOL_MOVEMENT_LOGS } from '../api/oversightDocuments';
import { KitPage, KitSelect, KitTabs, useSchoolId } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { movementTime } from '../oversight/formats';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import { ApprovalsList } from './ApprovalsList';
import { adminEventLabel, distanceText, isTeacherType, requestStatus } from './movementText';

type Tab = 'movements' | 'approvals';
type Who = 'all' | 'teachers' | 'staff';

function Movements() {
  const school = useSchoolId('admin');
  const [who, setWho] = useState<Who>('all');
  const read = useQuery(GET_SCHOOL_MOVEMENT_LOGS, {
    variables: { input: { school, limit: 200, page: 1, sortOrder: 'DESC' } },
    fetchPolicy: 'cache-and-network',
  });
  const items = (read.data?.getSchoolMovementLogs?.items ?? []).filter((m) => {
    if (who === 'all') return true;
    return isTeacherType(m.staff?.staffType) === (who === 'teachers');
  });
  let body;
  // A failed read says so; an empty log would claim nobody moved.
  if (read.error && !read.data)
    body = (
      <p className={styles.error} role="alert">
        {serverErrorText(read.error, "Couldn't load the movement log.")}
      </p>
    );
  else if (read.loading && !read.data) body = <p className={styles.note}>Loading…</p>;
  else if (!items.length) body = <p className={styles.note}>No movement log entries yet</p>;
  else
    body = (
      <ul className={styles.cards}>
        {items.map((m) => (
          <li key={m.id} className={styles.card}>
            <span className={styles.cardHead}>
              {`${m.staff ? displayName({ firstName: m.staff.firstName, lastName: m.staff.lastName }) : ''} — ${adminEventLabel(m.eventType)}`}
            </span>
            <span className={styles.meta}>
              {`${isTeacherType(m.staff?.staffType) ? 'Teacher' : 'Non-Teaching Staff'} · ${movementTime(m.timestamp)}${distanceText(m)}`}
            </span>
            {m.excuseReason ? <span>{`Reason: ${m.excuseReason}`}</span> : null}
            {m.approvalRequest ? (
              <span className={styles.meta}>
                {`${m.approvalRequest.kind === 'PLANNED' ? 'Asked beforehand · ' : 'Approval asked · '}${
                  requestStatus(m.approvalRequest.status)[0]
                }`}
              </span>
            ) : null}
          </li>
        ))}
      </ul>
    );
  return (
    <div className={styles.stack}>
      <div className={styles.filter}>
        <KitSelect
          aria-label="Staff"
          value={who}
          onChange={(e) => setWho(e.target.value as Who)}
          options={[
            ['all', 'All Staff'],
            ['teachers', 'Teachers'],
            ['staff', 'Non-Teaching Staff'],
          ]}
        />
      </div>
      {body}
    </div>
  );
}

export function AdminMovementLog() {
  const [tab, setTab] = useState<Tab>('movements');
  return (
    <KitPage
      title="Staff Movement Log"
      hint="Geofence entries recorded across the school, and staff requests to leave or to have a movement approved"
    >
      <KitTabs<Tab>
        tabs={[
          ['movements', 'Movements'],
          ['approvals', 'Approvals'],
        ]}
        value={tab}
        onChange={setTab}
      />
      {tab === 'movements' ? <Movements /> : <ApprovalsList />}
    </KitPage>
  );
}

export function MovementApprovalsScreen() {
  return (
    <KitPage
      title="Movement Approvals"
      hint="Approve, or decline with a reason. Staff are told of your answer."
    >
      <ApprovalsList />
    </KitPage>
  );
}
