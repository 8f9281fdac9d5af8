// The server call behind the new-invoice form; the saved bill is kept here too.
import { CREATE_INVOICE } from './financeDocuments';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';

export interface NewInvoice {
  studentId: string;
  items: { description: string; amount: number }[];
  sessionId: string;
  termId: string;
  /** An ISO date-time, or empty. */
  dueDate: string;
}

export function useCreateInvoice(schoolId: string | null) {
  return useServerAction(async (client, invoice: NewInvoice) => {
    const { studentId, items, sessionId, termId, dueDate } = invoice;
    const optional = {
      ...(dueDate ? { dueDate } : {}),
      ...(termId ? { term: termId } : {}),
      ...(sessionId ? { session: sessionId } : {}),
    };
    const data = await mutateOrThrow(client, CREATE_INVOICE, {
      input: { school: schoolId, student: studentId, items, ...optional },
    });
    const saved = data.createInvoice;
    if (saved && typeof saved.id === 'string')
      await keepServerCopy('invoices', {
        id: saved.id,
        schoolId,
        studentId,
        termId: termId || null,
        sessionId: sessionId || null,
        items,
        totalAmount: saved.totalAmount ?? items.reduce((sum, item) => sum + item.amount, 0),
        dueDate: saved.dueDate ?? null,
      });
    return saved ?? {};
  }, 'Could not create the invoice.');
}
