// The server calls behind the payment dialogs: recording a payment (and keeping its copy here),
// a bill's balance to prefill it, and the ledger's corrections.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { CREATE_PAYMENT } from '@/sync/operations/financeDocuments';
import { GET_INVOICE_BALANCE } from './financeDocuments';
import { RECONCILE_PAYMENTS, REVERSE_PAYMENT, UNRECONCILE_PAYMENT } from './ledgerDocuments';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import { useServerAction } from '@/ui/data/useServerMutation';
import { useNotify } from '@/ui/kit/useNotify';

export interface NewPayment {
  studentId: string;
  amount: number;
  paymentType: string;
  paymentMethod: string;
  receiptNumber: string;
}

/**
 * Records a successful payment on the server, for `invoiceId`'s bill when given, and keeps the
 * saved payment here unless `storeLocally` is off (a caller holding no finance store).
 */
export function useCreatePayment(options: {
  schoolId: string | null;
  invoiceId: string | null;
  storeLocally: boolean;
}) {
  const { schoolId, invoiceId, storeLocally } = options;
  return useServerAction(async (client, payment: NewPayment) => {
    const { studentId, amount, paymentType, paymentMethod, receiptNumber } = payment;
    const data = await mutateOrThrow(client, CREATE_PAYMENT, {
      input: {
        school: schoolId,
        student: studentId,
        ...(invoiceId ? { invoice: invoiceId } : {}),
        amount,
        paymentType,
        paymentMethod,
        status: 'SUCCESSFUL',
        ...(receiptNumber ? { receiptNumber } : {}),
      },
    });
    const saved = data.createPayment;
    if (storeLocally && saved && typeof saved.id === 'string') {
      await keepServerCopy('payments', {
        id: saved.id,
        schoolId,
        studentId,
        invoiceId,
        amount: typeof saved.amount === 'number' ? saved.amount : amount,
        paymentType,
        paymentMethod,
        receiptNumber: saved.receiptNumber ?? (receiptNumber || null),
        status: saved.status ?? 'SUCCESSFUL',
        date: new Date().toISOString(),
      });
    }
    return saved ?? {};
  }, 'Could not record the payment.');
}

/**
 * What is still owed on `invoiceId`'s bill, read from the server (no bill: nothing to read).
 * `amount` is null until read or when the read failed, and then `error` says why.
 */
export function useInvoiceBalance(invoiceId: string | null) {
  const client = useApolloClient();
  const [read, setRead] = useState(!invoiceId);
  const [amount, setAmount] = useState<number | null>(null);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    if (!invoiceId) return;
    let live = true;
    queryOrThrow(client, GET_INVOICE_BALANCE, { id: invoiceId })
      .then(
        (data) => {
          if (live) setAmount(Math.max(0, data.invoice?.balance ?? 0));
        },
        (err: unknown) => {
          if (live) setError(serverErrorText(err, 'Could not read the current balance.'));
        },
      )
      .finally(() => {
        if (live) setRead(true);
      });
    return () => {
      live = false;
    };
  }, [client, invoiceId]);
  return { read, amount, error };
}

export type Correction = 'reconcile' | 'unreconcile' | 'reverse';

const CORRECTED: Record<Correction, string> = {
  reconcile: 'Payment marked reconciled',
  reverse: 'Payment reversed',
  unreconcile: 'Reconciliation undone',
};

/**
 * A ledger correction of one payment: reconciled against a reference (with an optional note),
 * the reconciliation undone, or the payment reversed, each with its reason. The outcome shows as a
 * toast; `run` resolves once the server's change is in this computer's copy, so a form kept busy
 * until then cannot send it twice.
 */
export function useCorrectPayment() {
  const engine = useSyncEngine();
  const notify = useNotify();
  return useServerAction(
    async (client, correction: Correction, paymentId: string, text: string, note?: string) => {
      if (correction === 'reconcile')
        await mutateOrThrow(client, RECONCILE_PAYMENTS, {
          input: { ids: [paymentId], reference: text.trim(), note: note?.trim() || null },
        });
      else
        await mutateOrThrow(
          client,
          correction === 'reverse' ? REVERSE_PAYMENT : UNRECONCILE_PAYMENT,
          { id: paymentId, reason: text.trim() },
        );
      notify('success', CORRECTED[correction]);
      try {
        await engine.syncOne('payments');
      } catch (err) {
        console.warn('[Finance] payments sync after a correction failed:', err);
      }
      return true;
    },
    'Something went wrong',
    { toast: true },
  );
}
