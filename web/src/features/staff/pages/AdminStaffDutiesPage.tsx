// "Staff Duties": the administrator gives duties once or every week and signs them off.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import {
  GET_DUTIES_TO_REVIEW,
  GET_DUTY_ASSIGNMENTS,
  GET_STAFF_DUTIES,
} from '../api/staffDutyDocuments';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitPage, KitTabs, useSchoolId } from '@/ui/kit';
import { AssignDutyDialog, type StaffChoice } from '../duties/AssignDutyDialog';
import { DutiesTable } from '../duties/DutiesTable';
import type { DutyAssignment, StaffDuty } from '../duties/dutyTypes';
import { RotaTable } from '../duties/RotaTable';
import { SignOffList } from '../duties/SignOffList';

type Tab = 'duties' | 'rota' | 'review';

export function AdminStaffDutiesPage() {
  const schoolId = useSchoolId('admin');
  const [tab, setTab] = useState<Tab>('duties');
  const [assigning, setAssigning] = useState(false);
  const staff = useLoadFromDB<StaffChoice>({ store: 'staff', pageSize: 500 });
  const duties = useQuery<{ staffDuties?: { items?: StaffDuty[] } }>(GET_STAFF_DUTIES, {
    variables: { input: { school: schoolId, limit: 200, page: 1, sortOrder: 'DESC' } },
    fetchPolicy: 'cache-and-network',
    skip: !schoolId,
  });
  const rota = useQuery<{ dutyAssignments?: DutyAssignment[] }>(GET_DUTY_ASSIGNMENTS, {
    fetchPolicy: 'no-cache',
    skip: !schoolId,
  });
  const review = useQuery<{ dutiesToReview?: StaffDuty[] }>(GET_DUTIES_TO_REVIEW, {
    fetchPolicy: 'no-cache',
    skip: !schoolId,
  });
  const waiting = review.data?.dutiesToReview ?? [];
  const refetchDuties = () => void duties.refetch().catch(() => undefined);
  const refetchRota = () => void rota.refetch().catch(() => undefined);

  const tabs = [
    ['duties', 'Duties'],
    ['rota', 'Weekly rota'],
    ['review', waiting.length ? `To sign off (${waiting.length})` : 'To sign off'],
  ] as const;

  return (
    <KitPage
      title="Staff Duties"
      hint="Assign duties to teachers and non-teaching staff, once or every week, and choose what they must show to prove it was done"
      actions={<KitButton onClick={() => setAssigning(true)}>New Duty</KitButton>}
    >
      <KitTabs<Tab> tabs={tabs} value={tab} onChange={setTab} />
      {tab === 'duties' ? (
        <DutiesTable
          duties={duties.data?.staffDuties?.items ?? []}
          loading={duties.loading}
          error={duties.data ? undefined : duties.error}
          onChanged={refetchDuties}
        />
      ) : null}
      {tab === 'rota' ? (
        <RotaTable
          rota={rota.data?.dutyAssignments ?? []}
          loading={rota.loading}
          error={rota.error}
          onChanged={refetchRota}
        />
      ) : null}
      {tab === 'review' ? (
        <SignOffList
          duties={waiting}
          onReviewed={() => {
            void review.refetch().catch(() => undefined);
            refetchDuties();
          }}
        />
      ) : null}
      {assigning ? (
        <AssignDutyDialog
          staff={staff.items}
          schoolId={schoolId}
          onClose={() => setAssigning(false)}
          onSaved={() => {
            refetchDuties();
            refetchRota();
          }}
        />
      ) : null}
    </KitPage>
  );
}
