import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { STUDENT_FIELDS } from '@/sync/operations/students';
import type {
  DeleteStudentAnswer,
  DeleteStudentVariables,
  GetStudentAnswer,
  GetStudentVariables,
  GetStudentPointsAnswer,
  GetStudentPointsVariables,
  RecordWhatsAppConsentAnswer,
  RecordWhatsAppConsentVariables,
  StudentFeesAnswer,
  StudentFeesVariables,
  WhatsAppConsentsAnswer,
  WhatsAppConsentsVariables,
} from '@/sync/answers.generated';

// What the student page asks of the server beyond the register's own documents.

export const GET_STUDENT = parseWhenUsed<GetStudentAnswer, GetStudentVariables>(`
  query GetStudent($id: ID!) {
    student(id: $id) {
      ${STUDENT_FIELDS}
      averagePercentage averagePercentageDifference gpa noOfSubjects behavioralPoints
      infractions awards yearAdmitted lastLogin notes hasSeenExamGuide
      transportation { route driver }
      attendanceRate
    }
  }
`);

/** The current behaviour points only, read just before a deduction. */
export const GET_STUDENT_POINTS = parseWhenUsed<GetStudentPointsAnswer, GetStudentPointsVariables>(`
  query GetStudentPoints($id: ID!) {
    student(id: $id) { id behavioralPoints }
  }
`);

export const DELETE_STUDENT = parseWhenUsed<DeleteStudentAnswer, DeleteStudentVariables>(`
  mutation deleteStudent($id: ID!) {
    deleteStudent(id: $id) { success message id }
  }
`);

const CONSENT_FIELDS = 'phone name status source';

export const WHATSAPP_CONSENTS = parseWhenUsed<WhatsAppConsentsAnswer, WhatsAppConsentsVariables>(`
  query WhatsAppConsents($studentId: ID!) {
    whatsAppConsents(studentId: $studentId) { ${CONSENT_FIELDS} }
  }
`);

export const RECORD_WHATSAPP_CONSENT = parseWhenUsed<
  RecordWhatsAppConsentAnswer,
  RecordWhatsAppConsentVariables
>(`
  mutation RecordWhatsAppConsent($studentId: ID!, $phone: String!, $consented: Boolean!) {
    recordWhatsAppConsent(studentId: $studentId, phone: $phone, consented: $consented) {
      ${CONSENT_FIELDS}
    }
  }
`);

export const STUDENT_FEES = parseWhenUsed<StudentFeesAnswer, StudentFeesVariables>(`
  query StudentFees($studentId: ID!) {
    studentFees(studentId: $studentId) {
      studentId studentName currentTermId totalOutstanding previousBalance currentTermBalance
      totalPaid
      invoices {
        id kind termId termName sessionLabel isCurrentTerm status adjusted note totalAmount
        amountPaid balance
        items { description amount }
      }
      payments { id date paymentMethod termNames paymentType receiptNumber amount status }
    }
  }
`);
