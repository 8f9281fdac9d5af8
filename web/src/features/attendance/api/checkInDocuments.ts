import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ClassroomDeviceInfoAnswer,
  ClassroomDeviceInfoVariables,
  CreateClassroomDeviceAnswer,
  CreateClassroomDeviceVariables,
  GetClassRepsAnswer,
  GetClassRepsVariables,
  SchoolDevicesForClassroomAnswer,
  SchoolDevicesForClassroomVariables,
  SetClassRepsAnswer,
  SetClassRepsVariables,
} from '@/sync/answers.generated';

// Lesson check-in: the school's check-in policy, class reps, printed classroom codes and the
// classroom screens. All of them are read from the network only; nothing here is stored locally.

const REP = 'id firstName lastName';

export const GET_CLASS_REPS = parseWhenUsed<GetClassRepsAnswer, GetClassRepsVariables>(`
  query GetClassReps($classSection: ID!) {
    classReps(classSection: $classSection) { ${REP} }
  }
`);

export const SET_CLASS_REPS = parseWhenUsed<SetClassRepsAnswer, SetClassRepsVariables>(`
  mutation SetClassReps($classSection: ID!, $students: [ID!]!) {
    setClassReps(classSection: $classSection, students: $students) {
      id
      classReps { ${REP} }
    }
  }
`);

const DEVICE = 'id key label type isActive';

export const SCHOOL_DEVICES_FOR_CLASSROOM = parseWhenUsed<
  SchoolDevicesForClassroomAnswer,
  SchoolDevicesForClassroomVariables
>(`
  query SchoolDevicesForClassroom($schoolId: ID!) {
    schoolDevices(school: $schoolId) { ${DEVICE} lastSeenAt classSection { id } }
  }
`);

export const CREATE_CLASSROOM_DEVICE = parseWhenUsed<
  CreateClassroomDeviceAnswer,
  CreateClassroomDeviceVariables
>(`
  mutation CreateClassroomDevice($input: CreateDeviceInput!) {
    createDevice(input: $input) { ${DEVICE} classSection { id } }
  }
`);

export const CLASSROOM_DEVICE_INFO = parseWhenUsed<
  ClassroomDeviceInfoAnswer,
  ClassroomDeviceInfoVariables
>(`
  query ClassroomDeviceInfo($deviceKey: String!) {
    classroomDeviceInfo(deviceKey: $deviceKey) { deviceId classLabel schoolName windowSeconds }
  }
`);
