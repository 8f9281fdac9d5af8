import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { useServerMutation } from '../../ui/data/useServerMutation';
import { JoinCodeCard } from '../../ui/joinCode/JoinCodeCard';
import { useAppDispatch, useAppSelector } from '../../ui/store/hooks';
import { notificationPayload, setNotification } from '../../ui/store/notificationSlice';
import {
  APPROVE_STAFF,
  DISAPPROVE_STAFF,
  GET_NON_TEACHING_STAFF_PENDING,
  GET_TEACHING_STAFF_PENDING,
} from '../../sync/operations/accountDocuments';
import { errorText } from '../serverAnswer';
import styles from './StaffPendingApprovals.module.css';

export type ApprovalTab = 'teachers' | 'non-teaching';

interface PendingPerson {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  email?: string | null;
  department?: string | null;
  role?: string | null;
  roleCategory?: string | null;
}

const TABS: { key: ApprovalTab; label: string; noun: string }[] = [
  { key: 'teachers', label: 'Teachers', noun: 'teacher' },
  { key: 'non-teaching', label: 'Non-Teaching Staff', noun: 'non-teaching staff' },
];

/** People who signed themselves up with the join code and wait for the school's decision. */
export function StaffPendingApprovals({ initialTab = 'teachers' }: { initialTab?: ApprovalTab }) {
  const dispatch = useAppDispatch();
  const schoolId = useAppSelector((s) => s.school.school.id);
  const [tab, setTab] = useState<ApprovalTab>(initialTab);
  const teaching = tab === 'teachers';
  const { data, loading, error, refetch } = useQuery(
    teaching ? GET_TEACHING_STAFF_PENDING : GET_NON_TEACHING_STAFF_PENDING,
    {
      variables: { input: { school: schoolId, status: 'PENDING', limit: 100 } },
      fetchPolicy: 'network-only',
      skip: !schoolId,
    },
  );
  const [approve, approving] = useServerMutation(APPROVE_STAFF);
  const [disapprove, disapproving] = useServerMutation(DISAPPROVE_STAFF);
  const deciding = approving.loading || disapproving.loading;
  const field = teaching ? 'getTeachingStaff' : 'getNonTeachingStaff';
  const items: PendingPerson[] =
    (data as Record<string, { items?: PendingPerson[] } | undefined> | undefined)?.[field]?.items ??
    [];

  const decide = async (
    run: (call: { variables: { id: string } }) => Promise<unknown>,
    done: string,
    id: string,
  ) => {
    try {
      await run({ variables: { id } });
      dispatch(setNotification(notificationPayload('success', done)));
      await refetch();
    } catch (err) {
      dispatch(setNotification(notificationPayload('error', errorText(err))));
    }
  };

  const noun = TABS.find((t) => t.key === tab)!.noun;
  return (
    <section className={styles.page}>
      <h1 className={styles.title}>Pending Staff Approvals</h1>
      <JoinCodeCard who="teachers and other staff" />
      <div className={styles.tabs} role="tablist">
        {TABS.map((t) => (
          <button
            key={t.key}
            type="button"
            role="tab"
            aria-selected={t.key === tab}
            className={t.key === tab ? `${styles.tab} ${styles.active}` : styles.tab}
            onClick={() => setTab(t.key)}
          >
            {t.label}
          </button>
        ))}
      </div>
      {loading ? (
        <p className={styles.note}>Loading pending requests...</p>
      ) : error ? (
        <p className={styles.error}>{error.message}</p>
      ) : items.length === 0 ? (
        <p className={styles.note}>No pending {noun} requests.</p>
      ) : (
        <ul className={styles.list}>
          {items.map((p) => (
            <li key={p.id} className={styles.row}>
              <div className={styles.person}>
                <strong>{[p.firstName, p.lastName].filter(Boolean).join(' ')}</strong>
                <span className={styles.detail}>{p.email}</span>
                {teaching ? (
                  p.department ? (
                    <span className={styles.detail}>{p.department}</span>
                  ) : null
                ) : (
                  <span
                    className={styles.detail}
                  >{`${p.role ?? ''} · ${p.roleCategory ?? ''}`}</span>
                )}
              </div>
              <div className={styles.actions}>
                <button
                  type="button"
                  className={styles.approve}
                  disabled={deciding}
                  onClick={() => void decide(approve, 'Approved', p.id)}
                >
                  Approve
                </button>
                <button
                  type="button"
                  className={styles.disapprove}
                  disabled={deciding}
                  onClick={() => void decide(disapprove, 'Disapproved', p.id)}
                >
                  Disapprove
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
