import type { HelpEntry } from '../types';

export const financeEntries: HelpEntry[] = [
  {
    id: 155,
    category: 'finance',
    q: 'How do I correct a payment that was recorded wrongly?',
    a: "A recorded payment is never edited or deleted: you reverse it with a reason and record it again correctly. The reversed payment stays in the list, marked reversed, and stops counting towards the student's bill; the reason is kept with the payment and shown in the Ledger. Reversing needs a connection, and reversing an online payment does not send the money back.",
    steps: [
      'Open Finance & Fees in the sidebar and choose the Payments tab.',
      'Click the payment to open it. Only a successful payment can be reversed.',
      'Click Reverse, type why it is being reversed (at least 5 characters) and click Reverse payment.',
      'Click Record Payment and enter the payment again with the right student, amount, type and method.',
      'To see who recorded and reversed a payment, open it and click History.',
    ],
  },
  {
    id: 156,
    category: 'finance',
    q: 'What does Mark reconciled mean?',
    a: "Marking a payment reconciled records that you have matched it to your bank statement or till record. Open Finance & Fees, choose Payments, click the payment, click Mark reconciled, type the Statement or till reference (and a note if you like) and click Mark reconciled; the payment then shows Reconciled with the date and the reference. It changes neither the amount nor the student's bill. If it was marked by mistake, Undo reconciled asks for a reason of at least 5 characters, which is kept in the Ledger; both need a connection.",
  },
  {
    id: 157,
    category: 'finance',
    q: "How do I set this term's fees?",
    a: "Each term's fees are a fee structure: the lines every student pays, a different list for any class that pays something else, and a due date. Applying it writes every student's bill for the term; students whose fees were adjusted by hand keep their own. The Fees tab needs a connection.",
    steps: [
      'Open Finance & Fees in the sidebar; the Fees tab opens first.',
      "Choose the Term. A new term's amounts may have been copied from the previous term: the page says so, so check them.",
      'On the Fee structure tab type each fee and its amount under All classes; Add a fee adds another line.',
      'For a class that pays something different, choose it under Give a class its own fees… and change its column.',
      'Set the Due date (optional) if you want one.',
      'Click Save and apply to students. The message says how many bills were made, updated or left as adjusted.',
    ],
  },
  {
    id: 158,
    category: 'finance',
    q: 'How do I give one student different fees?',
    a: "Open Finance & Fees, choose the term on the Fees tab, then the Students tab, and click the student. Change, add or remove lines, add a Note (parents see this) such as a staff-child discount, and click Save fees. The bill is then marked Adjusted, and applying the term's fee structure no longer changes it; Reset to the term default puts the student back on the normal fees. The same window opens from the student's own page (Fees tab, Adjust these fees); both need a connection.",
  },
  {
    id: 159,
    category: 'finance',
    q: 'What happens to fees when a new term starts?',
    a: "Nothing is billed for the new term until you apply its fee structure. On Finance & Fees → Fees, choose the new term: its structure may already be filled from the previous term, in which case the page says so, so check the amounts and click Save and apply to students. Money still owed from earlier terms is kept: it shows in the Earlier terms column, in Still owed (this term + earlier), and under From earlier terms on each student's Fees tab.",
  },
  {
    id: 160,
    category: 'finance',
    q: 'How do I record a payment made at school?',
    a: "Open Finance & Fees, choose the Payments tab and click Record Payment (it needs a connection). Search for the student, type the Amount, choose the Type (your fee types, kept in Settings under Fees Structure) and the Method, such as Cash or Bank transfer, add a Receipt Number if you have one and click Record Payment. To pay a particular bill, open it on the Invoices tab and click Record Payment there, or click the student on the Fees tab's Students list and choose Record a payment: the amount starts at what is still owed.",
  },
  {
    id: 161,
    category: 'finance',
    q: 'How do parents pay fees?',
    a: "Parents pay online in the parent app, through Paystack, once your school has a payout account set up in Settings under Finance & Payments; without one they can't pay online. Their payments come in from the school's server and show on Finance & Fees → Payments with the method Online, counting towards the student's bill. Payments made at the school, in cash or by transfer, are recorded by you with Record Payment.",
  },
  {
    id: 162,
    category: 'finance',
    q: 'How do I record other invoices and expenses?',
    a: "For a charge outside the term's fees, open Finance & Fees, choose Invoices and click New Invoice: choose the student, add line items with a description and an amount, optionally a session, term and due date, and click Create Invoice. For money the school spends, choose Expenses and click New Expense with the amount, category, payee, date and description, then Record Expense. Both need a connection; the Analytics tab then totals income and expenses for a term or between two dates.",
  },
  {
    id: 163,
    category: 'finance',
    q: 'How do we accept fee payments online?',
    a: "Click Settings at the top of the window and go to Finance & Payments (it needs a connection). Choose the Bank, type the 10-digit Account number, click Check account, make sure the Account name shown is the school's, and click Set up payout account. Under Processing fee choose whether the parent pays it or it is deducted from what you receive, and under Part payments set the least a parent may pay at one time, then Save part-payment rule. Parents then pay in the parent app, and the money reaches your account through Paystack, usually the next working day.",
  },
  {
    id: 164,
    category: 'finance',
    q: 'Who else can manage finances?',
    a: "Give a teacher or staff member the permission Manage Finances: open Staff, open the person, click Edit, then Edit under Permissions, tick it and click Save. They then find Admin in their sidebar with the Fees screen, where they set the term's fees, adjust a student's bill and record payments (it needs a connection), and they can also open “Early-Warning Alerts” and “School Health Report”. To give the right only for a while, add a weekly duty instead (Staff → Duties, New Duty, Every week) and tick Record finance entries.",
  },
];
