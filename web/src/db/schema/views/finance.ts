import {
  listOf,
  live,
  objectOf,
  refId,
  refModel,
  resolvedSchoolOrTeacher,
  SESSION_BRIEF,
  STUDENT_BRIEF,
  TERM_BRIEF,
} from './json';

const payments_with_details = `
SELECT p.id, p.school_id, p.student_id, p.invoice_id, p.session_id, p.term_id, p.amount,
  p.payment_type, p.payment_method, p.receipt_number, p.status, p.description, p.date,
  p.paystack_reference, p.paystack_subaccount_code, p.recorded_by, p.updated_at, p.is_dirty,
  p.reversed_at, p.reversal_reason, p.reconciled_at, p.reconciliation_ref,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term,
  ${objectOf('inv', ['id', 'total_amount', 'due_date'])} AS invoice,
  ${resolvedSchoolOrTeacher('p.recorded_by')} AS recorded_by_resolved
FROM payments p
LEFT JOIN students stu ON stu.id = p.student_id
LEFT JOIN sessions se ON se.id = p.session_id
LEFT JOIN terms te ON te.id = p.term_id
LEFT JOIN invoices inv ON inv.id = p.invoice_id
WHERE ${live('p')}`;

const student_payments = `
SELECT s.id AS student_id, s.school_id, s.first_name, s.last_name, s.student_id AS student_number,
  ${listOf(
    'p',
    [
      'id',
      'amount',
      'status',
      ['method', 'p.payment_method'],
      ['paymentDate', 'p.date'],
      'session_id',
      'term_id',
      'invoice_id',
    ],
    `FROM payments p WHERE p.student_id = s.id AND ${live('p')}`,
  )} AS payments,
  (SELECT COUNT(*) FROM payments p WHERE p.student_id = s.id AND ${live('p')}) AS total_payments,
  (SELECT SUM(p.amount) FROM payments p
    WHERE p.student_id = s.id AND ${live('p')} AND p.status = 'SUCCESSFUL') AS total_paid
FROM students s`;

// What an invoice still owes is computed from its successful payments at read time.
const INVOICE_PAID = `COALESCE((SELECT SUM(p.amount) FROM payments p
    WHERE p.invoice_id = i.id AND p.status = 'SUCCESSFUL' AND ${live('p')}), 0)`;

const invoices_with_details = `
SELECT i.id, i.school_id, i.student_id, i.session_id, i.term_id, i.items, i.total_amount,
  i.due_date, i.created_by, i.updated_at, i.is_dirty,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term,
  i.amount_paid,
  i.total_amount - i.amount_paid AS balance,
  CASE
    WHEN i.total_amount - i.amount_paid <= 0 THEN 'PAID'
    WHEN i.due_date IS NOT NULL AND julianday(i.due_date) < julianday('now') THEN 'OVERDUE'
    WHEN i.amount_paid > 0 THEN 'PARTIALLY_PAID'
    ELSE 'UNPAID'
  END AS status
FROM (SELECT i.*, ${INVOICE_PAID} AS amount_paid FROM invoices i WHERE ${live('i')}) i
LEFT JOIN students stu ON stu.id = i.student_id
LEFT JOIN sessions se ON se.id = i.session_id
LEFT JOIN terms te ON te.id = i.term_id`;

const expenses_with_details = `
SELECT e.id, e.school_id, e.category, e.amount, e.date, e.description, e.payee, e.session_id,
  e.term_id, e.recorded_by, e.updated_at, e.is_dirty,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term,
  ${resolvedSchoolOrTeacher('e.recorded_by')} AS recorded_by_resolved
FROM expenses e
LEFT JOIN sessions se ON se.id = e.session_id
LEFT JOIN terms te ON te.id = e.term_id
WHERE ${live('e')}`;

// A scholarship awarded by "Staff" may name a teacher or a non-teaching staff member.
const scholarships_with_details = `
SELECT s.id, s.school_id, s.student_id, s.name, s.description, s.type, s.amount,
  s.eligibility_criteria, s.sponsor, s.awarded_date, s.expiration_date, s.status, s.revoked_at,
  s.revoked_reason, s.updated_at, s.is_dirty,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  CASE ${refModel('s.awarded_by')}
    WHEN 'School' THEN (SELECT json_object('id', sc.id, 'name', sc.name, 'model', 'School')
      FROM schools sc WHERE sc.id = ${refId('s.awarded_by')})
    WHEN 'Staff' THEN COALESCE(
      (SELECT json_object('id', t.id, 'firstName', t.first_name, 'lastName', t.last_name,
        'model', 'Staff') FROM teachers t WHERE t.id = ${refId('s.awarded_by')}),
      (SELECT json_object('id', n.id, 'firstName', n.first_name, 'lastName', n.last_name,
        'model', 'Staff') FROM non_teaching_staff n WHERE n.id = ${refId('s.awarded_by')}))
    ELSE s.awarded_by
  END AS awarded_by_resolved
FROM scholarships s
LEFT JOIN students stu ON stu.id = s.student_id
WHERE ${live('s')}`;

export const FINANCE_VIEWS = {
  payments_with_details,
  student_payments,
  invoices_with_details,
  expenses_with_details,
  scholarships_with_details,
};
