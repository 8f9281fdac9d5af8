// How the school's month compares with the average of the opted-in schools of its country and
// education system. The server is asked only while the school is opted in.
import { useQuery } from '@apollo/client';
import { GET_CROSS_SCHOOL_BENCHMARK } from '../../sync/operations/healthReportDocuments';
import { useBenchmarkOptIn } from './useBenchmarkOptIn';

export interface BenchmarkMetrics {
  attendanceRate: number | null;
  academicAverage: number | null;
  disciplinaryRatePer100Students: number | null;
  riskHighPercentage: number | null;
  staffOnTimeRate: number | null;
}

export interface CrossSchoolBenchmark {
  id: string;
  year: number;
  month: number;
  country: string | null;
  educationSystem: string | null;
  cohortSize: number;
  suppressed: boolean;
  ownSchool: BenchmarkMetrics | null;
  peerAverage: BenchmarkMetrics | null;
  generatedAt: string | null;
}

export function useCrossSchoolBenchmark(options: { year?: number; month?: number } = {}) {
  const now = new Date();
  const year = options.year ?? now.getFullYear();
  const month = options.month ?? now.getMonth() + 1;
  const { settings, updateOptIn, savingOptIn } = useBenchmarkOptIn();
  const { data, loading, error, refetch } = useQuery<{
    crossSchoolBenchmark: CrossSchoolBenchmark | null;
  }>(GET_CROSS_SCHOOL_BENCHMARK, {
    variables: { year, month },
    skip: !settings.optedIn,
    fetchPolicy: 'cache-and-network',
  });
  return {
    settings,
    benchmark: settings.optedIn ? (data?.crossSchoolBenchmark ?? null) : null,
    loadingBenchmark: settings.optedIn && loading,
    benchmarkError: settings.optedIn ? (error ?? null) : null,
    refetchBenchmark: refetch,
    updateOptIn,
    savingOptIn,
  };
}
