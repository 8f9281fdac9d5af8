// The term's fees for a teacher or staff member the school lets handle them. It works on the
// server only: such staff hold no finance stores, so a payment recorded here is not kept locally.
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitPage, useNotify, useSchoolId } from '@/ui/kit';
import type { PickedStudent } from '@/ui/students/LocalStudentPicker';
import { FeesPanel } from '../components/FeesPanel';
import { RecordPaymentDialog } from '../components/PaymentDialogs';
import { useFeeTypeNames } from '../hooks/useFeeTypeNames';

export function StaffFeesScreen({ role = 'teacher' }: { role?: 'teacher' | 'staff' }) {
  const online = useIsOnline();
  const schoolId = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const notify = useNotify();
  const feeTypeNames = useFeeTypeNames(schoolId, online);
  const [refresh, setRefresh] = useState(0);
  const [paying, setPaying] = useState<{ invoiceId: string; student: PickedStudent } | null>(null);
  return (
    <KitPage title="Fees" hint="The term's fees, each student's bill, and recording payments.">
      <FeesPanel
        schoolId={schoolId}
        online={online}
        notify={notify}
        refresh={refresh}
        feeTypeNames={feeTypeNames}
        onRecordPayment={({ invoiceId, studentId, studentName }) => {
          const [firstName, ...rest] = studentName.split(' ');
          setPaying({
            invoiceId,
            student: { id: studentId, firstName, lastName: rest.join(' '), studentId: '' },
          });
        }}
      />
      {paying ? (
        <RecordPaymentDialog
          schoolId={schoolId}
          feeTypeNames={feeTypeNames}
          invoiceId={paying.invoiceId}
          student={paying.student}
          storeLocally={false}
          onClose={() => setPaying(null)}
          onRecorded={() => {
            setPaying(null);
            notify('success', 'Payment recorded');
            setRefresh((n) => n + 1);
          }}
        />
      ) : null}
    </KitPage>
  );
}
