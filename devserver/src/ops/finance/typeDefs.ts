// The finance domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const financeTypeDefs = /* GraphQL */ `
  type FeePaymentSettings {
    minPartPaymentMode: String
    minPartPaymentValue: Float
    payoutAccountUsable: Boolean
    payoutAccount: FeePaymentSettingsPayoutAccount
  }

  type FeePaymentSettingsPayoutAccount {
    bankCode: String
    bankName: String
    accountNumber: String
    accountName: String
    feeBearer: String
  }

  type PaystackBank {
    name: String!
    code: String!
  }

  type PaystackAccount {
    accountNumber: String!
    accountName: String!
  }

  type FeeType {
    name: String
    isVisible: Boolean
    order: Float
  }

  type TermFeeStructure {
    id: ID
    termId: ID!
    dueDate: String
    appliedAt: String
    copiedFromTermId: ID
    updatedAt: String
    defaults: [TermFeeStructureDefaults!]!
    classOverrides: [TermFeeStructureClassOverrides!]!
  }

  type TermFeeStructureDefaults {
    name: String!
    amount: Float!
  }

  type TermFeeStructureClassOverrides {
    classId: ID!
    items: [TermFeeStructureDefaults!]!
  }

  type SaveFeeStructureResult {
    structure: TermFeeStructure
    applied: SaveFeeStructureResultApplied
  }

  type SaveFeeStructureResultApplied {
    created: Float
    updated: Float
    adjusted: Float
    unchanged: Float
  }

  type TermStudentFees {
    studentId: ID!
    studentName: String!
    studentNumber: String
    classId: ID
    className: String
    classNum: Float
    section: String
    invoiceId: ID
    totalAmount: Float!
    amountPaid: Float!
    balance: Float!
    status: String
    adjusted: Boolean!
    note: String
    previousBalance: Float!
    items: [AmountLine!]!
  }

  type StudentFeeInvoice {
    id: ID!
    termId: ID
    termName: String
    sessionLabel: String
    kind: String!
    totalAmount: Float!
    amountPaid: Float!
    balance: Float!
    status: String!
    dueDate: String
    adjusted: Boolean!
    note: String
    isCurrentTerm: Boolean!
    items: [AmountLine!]!
  }

  extend type Invoice {
    amountPaid: Float
    balance: Float
    status: String
    items: [AmountLine]
  }

  type FinanceSummary {
    totalIncome: Float!
    totalExpenses: Float!
    net: Float!
    incomeByType: [FinanceSummaryIncomeByType!]!
    expensesByCategory: [FinanceSummaryIncomeByType!]!
    topIncomeSource: FinanceSummaryIncomeByType
  }

  type FinanceSummaryIncomeByType {
    key: String!
    label: String!
    total: Float!
  }

  input FeePaymentSettingsInput {
    minPartPaymentMode: String
    minPartPaymentValue: Float
  }

  input CreatePaystackSubaccountInput {
    bankCode: String
    bankName: String
    accountNumber: String
  }

  input SetFeeBearerInput {
    feeBearer: String
  }

  input AddFeeTypeInput {
    name: String
  }

  input RenameFeeTypeInput {
    oldName: String
    newName: String
  }

  input SaveFeeStructureInput {
    term: String
    defaults: [JSON]
    apply: Boolean
    classOverrides: [JSON]
    dueDate: String
  }

  input SetStudentTermFeesInput {
    student: String
    term: String
    items: [JSON]
    note: String
  }

  input CreateInvoiceInput {
    school: String
    student: String
    items: [JSON]
    totalAmount: Float
    term: String
    session: String
    dueDate: String
  }

  input CreatePaymentInput {
    school: String
    student: String
    amount: Float
    paymentType: String
    paymentMethod: String
    status: String
    receiptNumber: String
    invoice: String
  }

  input CreateExpenseInput {
    school: String
    amount: Float
    category: String
    payee: String
    date: String
    description: String
    term: String
    session: String
  }

  input FinanceSummaryInput {
    startDate: String
    endDate: String
    school: String
    term: String
    session: String
  }

  input CreateScholarshipInput {
    student: String
    name: String
    amount: Float
    type: String
    awardedDate: String
    expirationDate: String
    description: String
    eligibilityCriteria: String
    sponsor: String
  }

  input UpdateScholarshipInput {
    id: ID
    name: String
    type: String
    amount: Float
    awardedDate: String
    expirationDate: String
    description: String
    eligibilityCriteria: String
    sponsor: String
  }

  input ReconcilePaymentsInput {
    ids: [String]
    reference: String
    note: String
  }

  extend type Query {
    feePaymentSettings: FeePaymentSettings
    paystackBanks: [PaystackBank!]!
    resolvePaystackAccount(bankCode: String, accountNumber: String): PaystackAccount!
    feeStructure(term: ID): TermFeeStructure
    termStudentFees(term: ID): [TermStudentFees!]!
    feeTypes(includeHidden: Boolean): [FeeType]
    invoice(id: ID): Invoice
    financeSummary(input: FinanceSummaryInput): FinanceSummary
  }

  extend type Mutation {
    updateFeePaymentSettings(input: FeePaymentSettingsInput): FeePaymentSettings
    createPaystackSubaccount(input: CreatePaystackSubaccountInput): School
    setFeeBearer(input: SetFeeBearerInput): School
    saveFeeStructure(input: SaveFeeStructureInput): SaveFeeStructureResult
    setStudentTermFees(input: SetStudentTermFeesInput): StudentFeeInvoice
    resetStudentTermFees(invoice: ID): StudentFeeInvoice
    addFeeType(input: AddFeeTypeInput): [FeeType]
    renameFeeType(input: RenameFeeTypeInput): [FeeType]
    setFeeTypeVisibility(name: String, isVisible: Boolean): [FeeType]
    createInvoice(input: CreateInvoiceInput): Invoice
    deleteInvoice(id: ID): DeleteResult
    createPayment(input: CreatePaymentInput): Payment
    createExpense(input: CreateExpenseInput): Expense
    deleteExpense(id: ID): DeleteResult
    reversePayment(id: ID, reason: String): Payment
    reconcilePayments(input: ReconcilePaymentsInput): [Payment!]
    unreconcilePayment(id: ID, reason: String): Payment
    awardScholarship(input: CreateScholarshipInput): Scholarship
    updateScholarship(input: UpdateScholarshipInput): Scholarship
    revokeScholarship(id: ID, reason: String): Scholarship
  }
`;
