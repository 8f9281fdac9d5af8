import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  TeacherPasswordUpdateAnswer,
  TeacherPasswordUpdateVariables,
  UpdateTeacherAnswer,
  UpdateTeacherVariables,
} from '@/sync/answers.generated';

// The teacher's own settings: the record's sections and the password.

const TEACHER_DOCUMENT = 'documents { id name type url fileType issueDate expiryDate uploadedAt }';

export const UPDATE_TEACHER = parseWhenUsed<UpdateTeacherAnswer, UpdateTeacherVariables>(`
  mutation UpdateTeacher($input: UpdateTeacherInput!) {
    updateTeacher(input: $input) {
      id firstName lastName email phone title sex image dob specialization department
      qualification
      address { street city state }
      emergencyContact { name phone relationship email address }
      bankDetails { accountName accountNumber bankName }
      ${TEACHER_DOCUMENT}
    }
  }
`);

export const TEACHER_PASSWORD_UPDATE = parseWhenUsed<
  TeacherPasswordUpdateAnswer,
  TeacherPasswordUpdateVariables
>(`
  mutation TeacherPasswordUpdate($input: PasswordUpdate!) {
    teacherPasswordUpdate(input: $input) { success message }
  }
`);
